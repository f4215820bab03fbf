// The colours the game tints bodies with, by level: a cycle of twelve.
#pragma once

#include "tools/artgen/Color.h"

namespace artgen {

Color LevelColour(int level);

}  // namespace artgen
