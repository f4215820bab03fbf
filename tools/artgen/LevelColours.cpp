/*
 * Picks a colour from a repeating list, counting levels from 1, so level 13 gets the same colour
 * as level 1.
 */
#include "tools/artgen/LevelColours.h"

namespace artgen {

Color LevelColour(int level) {
    static const char* const kCycle[] = {"#f95d5d", "#ffaa00", "#82d318", "#00e1ff",
                                         "#5e8bfc", "#b96dfc", "#ff4da2", "#00ff97",
                                         "#ffe600", "#ff6700", "#ffffff", "#3f3f3f"};
    return Hex(kCycle[(level - 1) % 12]);
}

}  // namespace artgen
