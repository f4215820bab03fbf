// The scene skins: the background picture behind the board of a scene segment, also laid on
// the barrier plank in the shop's preview. Portrait, calm, each with its own look.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

inline constexpr int kSkinWidth = 512, kSkinHeight = 1024;

struct Skin {
    std::string name;  // The TexturesName, e.g. "skin_meadow".
    std::string shows;
    Canvas (*draw)();
};

const std::vector<Skin>& Skins();
// The picture of skin `index`, drawn once and shared (the shop icons show it too).
const Canvas& SkinPicture(std::size_t index);

}  // namespace artgen
