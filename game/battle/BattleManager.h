// The controller of a game in the board modes, and the switch into the classic mode.
#pragma once

#include "game/battle/GameType.h"
#include "game/foundation/MonoSingleton.h"

namespace game {

class BattleManager : public MonoSingleton<BattleManager> {
public:
    GameType gameType = GameType::Ball;
    bool isPause = false;

    // Grade pass: pauses the battle and shows the victory banner.
    void PassBarrier();
};

}  // namespace game
