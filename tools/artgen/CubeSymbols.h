// The level symbols of Colour Cubes, for players who would rather not tell colours apart: the
// cube sheen with a symbol of the level over it, which the game puts on the cube's faces in
// place of the plain sheen when the player asks for symbols. Levels 1 to 11 are eleven shapes,
// white with a dark rim (readable on every palette's colours); 12 to 22 the same shapes two by
// two; 23 to 33 three of each. A count reads at a glance on a small cube, where a hollow or a dot
// would not. The shapes differ in outline, not only in turn, because cubes
// come to rest turned any way about the board's normal: no square beside a diamond, no plus
// beside an X.
#pragma once

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Shape.h"

namespace artgen {

inline constexpr int kCubeSymbolLevels = 33;

// The symbol of a level (1 to 33) on a 256 × 256 picture, y down.
Shape CubeSymbol(int level);
Canvas CubeSymbolTexture(int level);

}  // namespace artgen
