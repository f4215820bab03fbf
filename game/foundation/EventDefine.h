// The ids of the game's events on the EventSystem bus, grouped by thousands: game flow, actors,
// rewarded video.
#pragma once

namespace game {

struct EventDefine {
    static constexpr int GameStart = 1001;
    static constexpr int GameVictory = 1002;
    static constexpr int GameDefeated = 1003;
    static constexpr int LevelStart = 1004;
    static constexpr int BossStart = 1005;
    static constexpr int GameEnd = 1006;

    static constexpr int EnemyDie = 2001;
    static constexpr int PlayerDie = 2002;
    static constexpr int PlayerResurgence = 2003;
    static constexpr int CancelResurgence = 2004;

    static constexpr int VideoAdSuccess = 3001;
    static constexpr int VideoAdFailure = 3002;
};

}  // namespace game
