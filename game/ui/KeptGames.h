// Ours: the player's kept games as the daily panel sees them: which are kept, with what score,
// and the way to play one back. The host keeps them (where, and how a game is played back, are
// its business) and outlives the game's scenes.
#pragma once

#include <optional>
#include <string>

#include "game/battle/GameType.h"

namespace game {

class KeptGames {
public:
    virtual ~KeptGames() = default;
    // Whether the day's best game is kept.
    virtual bool HasDay(const std::string& day) const = 0;
    // The score of the mode's kept best game; nothing while none is kept.
    virtual std::optional<int> BestOf(GameType mode) const = 0;
    // Plays a kept game back: empty when it plays, else what the player is told.
    virtual std::string WatchDay(const std::string& day) = 0;
    virtual std::string WatchBest(GameType mode) = 0;
};

}  // namespace game
