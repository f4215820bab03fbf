// The in-game HUD.
#pragma once

#include "engine/core/Engine.h"

namespace game {

class GamePanel : public engine::Component {
public:
    // Re-reads score, best score, grade progress, gold and prop counts.
    void UpdateUI() {}
};

}  // namespace game
