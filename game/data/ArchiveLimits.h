// The ranges the numbers of the player's archive are kept in. The archive is outside input: a
// damaged or hand-edited file may hold any integer, and the game adds to these numbers and derives
// others from them (the unlock level, the next body's number, the sizes of bodies). Each number is
// brought into its range when the archive is read, and every step of play keeps it there, so no
// arithmetic on them can overflow and no derived size can turn absurd.
#pragma once

#include <string>
#include <vector>

#include "game/data/PlayerInfo.h"

namespace game {

class ArchiveLimits {
public:
    // Gold, props, score, best score, experience and grade: nine digits fit every counter shown.
    static constexpr int kMaxCount = 999'999'999;
    // The number visuals know the levels 1 to 32 (2 to 4096M); no saved body is outside them.
    static constexpr int kMaxBodyLevel = 32;
    // A mode's level whose unlock number (level + 7) is still one the visuals know.
    static constexpr int kMaxModeLevel = kMaxBodyLevel - 7;
    // How far the best level may run ahead of the mode's level. Play keeps it within one or two
    // of the unlock level; further ahead, the size rule would shrink the next bodies to nothing.
    static constexpr int kBestLevelLead = 10;

    // Brings every number of `info` into its range. Returns the names of the fields it changed
    // ("CubeInfo.Score"), empty when the archive was already inside.
    static std::vector<std::string> Bound(PlayerInfo& info);

    // `value + delta`, stopped at -kMaxCount and kMaxCount instead of overflowing.
    static int Add(int value, long long delta);
};

}  // namespace game
