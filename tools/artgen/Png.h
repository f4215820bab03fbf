// PNG files of canvases: RGBA, 8 bits a channel.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

std::vector<std::uint8_t> EncodePng(const Canvas& canvas);

}  // namespace artgen
