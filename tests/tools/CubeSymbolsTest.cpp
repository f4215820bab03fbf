#include "tools/artgen/CubeSymbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/artgen/Catalogue.h"

namespace {

constexpr int kGrid = 128;  // samples a side over the 256-pixel picture
constexpr int kTurns = 24;  // every 15°
using Mask = std::vector<bool>;

// The symbol's inside, sampled after turning it by `turn` of a full circle about the middle.
Mask Sample(const artgen::Shape& shape, int turn) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(turn) / kTurns;
    const float c = std::cos(a), s = std::sin(a);
    Mask mask(kGrid * kGrid);
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            const float px = (static_cast<float>(x) + 0.5f) * 2.0f - 128.0f;
            const float py = (static_cast<float>(y) + 0.5f) * 2.0f - 128.0f;
            mask[static_cast<std::size_t>(y * kGrid + x)] =
                shape(artgen::Vec2(128.0f + c * px - s * py, 128.0f + s * px + c * py)) < 0.0f;
        }
    return mask;
}

double Difference(const Mask& a, const Mask& b) {
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? 1.0 - static_cast<double>(both) / either : 0.0;
}

// Cubes come to rest turned any way about the board's normal: two levels' symbols must differ
// in outline at every turn of one against the other, not just as drawn.
TEST(CubeSymbols, EveryTwoLevelsDifferInShapeAtAnyTurn) {
    std::vector<Mask> upright;
    std::vector<std::vector<Mask>> turned;
    for (int level = 1; level <= artgen::kCubeSymbolLevels; ++level) {
        const artgen::Shape shape = artgen::CubeSymbol(level);
        upright.push_back(Sample(shape, 0));
        turned.emplace_back();
        for (int t = 0; t < kTurns; ++t)
            turned.back().push_back(Sample(shape, t));
        const auto inside = std::count(upright.back().begin(), upright.back().end(), true);
        // Big enough to read on a small cube, within the face's clear middle.
        EXPECT_GT(inside, kGrid * kGrid / 25) << "level " << level;
        EXPECT_LT(inside, kGrid * kGrid / 2) << "level " << level;
    }
    for (std::size_t a = 0; a < upright.size(); ++a)
        for (std::size_t b = a + 1; b < upright.size(); ++b) {
            double least = 1.0;
            for (const Mask& t : turned[b])
                least = std::min(least, Difference(upright[a], t));
            EXPECT_GT(least, 0.15) << "levels " << a + 1 << " and " << b + 1;
        }
}

TEST(CubeSymbols, TheCatalogueHasATextureForEveryLevel) {
    int found = 0;
    for (const artgen::Resource& r : artgen::Catalogue())
        if (r.path.rfind("Textures/CubeSymbols/level_", 0) == 0) ++found;
    EXPECT_EQ(found, artgen::kCubeSymbolLevels);
}

}  // namespace
