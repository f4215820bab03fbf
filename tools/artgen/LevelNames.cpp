#include "tools/artgen/LevelNames.h"

#include <cassert>

namespace artgen {

namespace {

struct Shown {
    long long number;
    const char* suffix;
};

// Levels past 12 restart at 8 with a K, past 22 at 8 with an M: the badge never needs more
// than four digits.
Shown ShownNumber(int level) {
    assert(level >= 1 && level <= kLevelCount);
    if (level <= 12) return {1LL << level, ""};
    if (level <= 22) return {1LL << (level - 10), "K"};
    return {1LL << (level - 20), "M"};
}

}  // namespace

std::string LevelCaption(int level) {
    const Shown shown = ShownNumber(level);
    return std::to_string(shown.number) + shown.suffix;
}

std::string NumberTextureName(int level) {
    return "ball_" + LevelCaption(level) + "_color";
}

bool IsMilestone(int level) {
    return level == 11 || level == 21 || level == 31;
}

}  // namespace artgen
