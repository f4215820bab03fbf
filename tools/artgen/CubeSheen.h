// The candy sheen every cube of the Cube mode wears in place of a number.
#pragma once

#include "tools/artgen/Canvas.h"

namespace artgen {

Canvas CubeSheenTexture();

}  // namespace artgen
