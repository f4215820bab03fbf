#include "game/battle/BattleManager.h"

#include "game/ui/OverPanel.h"
#include "game/ui/UIManager.h"

namespace game {

void BattleManager::PassBarrier() {
    isPause = true;
    if (OverPanel* panel = UIManager::Instance().OverPanel.Get()) panel->Show(true, false);
}

}  // namespace game
