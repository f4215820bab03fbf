// The search that made the Colour Cubes palettes for each kind of colour vision: ten vivid
// colours whose closest pair, as seen in that vision, is as far apart as the search can get,
// while they stay apart in normal vision and clear of the dark grey of the milestone level.
#pragma once

#include <string>
#include <vector>

#include "tools/colour/ColourScience.h"

namespace colour {

// The grey the Cube mode gives levels 11, 22 and 33.
inline constexpr const char* kMilestoneGrey = "#3f3f3f";

struct SearchResult {
    std::vector<Srgb> palette;   // ordered by hue
    double ownMinimum = 0.0;     // the closest pair's ΔE in the searched vision
    double normalMinimum = 0.0;  // and in normal vision
};

// Deterministic for a seed: restarts from random picks, each improved one colour at a time.
SearchResult SearchPalette(Vision v, unsigned seed, int colours = 10);
// ["#rrggbb", ...] on one line.
std::string PaletteJson(const std::vector<Srgb>& palette);

}  // namespace colour
