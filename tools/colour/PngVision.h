// A picture as a dichromat sees it: every pixel of a PNG through the vision's simulation.
#pragma once

#include <string>

#include "tools/colour/ColourScience.h"

namespace colour {

// Reads `in`, writes `out` (RGB, alpha kept); false when either fails.
bool SimulatePng(const std::string& in, const std::string& out, Vision v);

}  // namespace colour
