// The number textures: a white rounded badge with the level's number in bold dark grey, on a
// transparent square, for the decals of balls and cubes.
#pragma once

#include "tools/artgen/Canvas.h"

namespace artgen {

inline constexpr int kBadgeSize = 256;

Canvas NumberBadge(int level);
// The badge of `level`, drawn once and shared by everything that pictures numbered bodies.
const Canvas& SharedBadge(int level);

}  // namespace artgen
