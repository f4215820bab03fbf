// Shapes the scene backgrounds are built from: ground lines, clouds, trees, waves.
#pragma once

#include <functional>

#include "tools/artgen/Shape.h"

namespace artgen {

// Everything below the line y = surface(x) (pictures are y-down).
Shape Ground(std::function<float(float)> surface);
// Rolling hills: a base height with two sines, `seed` varying the phases.
Shape Hills(float base, float amplitude, float wavelength, float seed);
// A fluffy cloud with a flat-ish bottom, `width` wide, centred on `centre`.
Shape Cloud(Vec2 centre, float width);
// A fir tree standing on `foot`, `height` tall: three stacked tiers and a stub of trunk.
Shape Fir(Vec2 foot, float height);
// A round-topped tree standing on `foot`.
Shape RoundTree(Vec2 foot, float height);

}  // namespace artgen
