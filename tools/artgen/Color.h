// Colours as straight (not premultiplied) RGBA floats in [0, 1], in sRGB like the game's colours.
#pragma once

#include <string_view>

#include "tools/artgen/Math.h"

namespace artgen {

using Color = Vec4;

// "#rrggbb" or "#rrggbbaa"; anything else is a programming error.
Color Hex(std::string_view hex);
Color WithAlpha(Color c, float alpha);
// Towards white (`amount` > 0) or towards black (`amount` < 0), keeping alpha.
Color Shade(Color c, float amount);
Color MixColor(Color a, Color b, float t);

}  // namespace artgen
