// The scene skins: the background picture behind the board of a scene segment, also laid on
// the barrier plank in the shop's preview. Portrait, calm, each with its own look.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

inline constexpr int kSkinWidth = 512, kSkinHeight = 1024;
// The share of the picture's height, at the top and at the bottom, over which the background
// resource fades out (the shop's icons crop the unfaded picture).
inline constexpr int kSkinSoftEndPercent = 6;

struct Skin {
    std::string name;  // The TexturesName, e.g. "skin_meadow".
    std::string shows;
    Canvas (*draw)();
};

const std::vector<Skin>& Skins();
// The picture of skin `index`, drawn once and shared (the shop icons show it too).
const Canvas& SkinPicture(std::size_t index);

}  // namespace artgen
