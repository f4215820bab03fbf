// Ours: what the host may follow of the games played, without the game knowing who listens: a
// game ends when the player goes home from it or gives it up (it starts again), with the score
// it reached. A listener runs on the game thread and must not throw.
#pragma once

#include <functional>

#include "game/battle/GameType.h"

namespace game {

class GameEvents {
public:
    using Ended = std::function<void(GameType mode, int score)>;
    static void SetEnded(Ended listener) { s_ended = std::move(listener); }
    static void End(GameType mode, int score) {
        if (s_ended) s_ended(mode, score);
    }

private:
    static inline Ended s_ended;
};

}  // namespace game
