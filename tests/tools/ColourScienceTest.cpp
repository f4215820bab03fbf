#include "tools/colour/ColourScience.h"

#include <gtest/gtest.h>

namespace {

using colour::Lab;
using colour::Srgb;
using colour::Vision;

struct SharmaRow {
    int pair;
    Lab first, second;
    double deltaE;
};

// Rows of the supplementary test data of Sharma, Wu and Dalal (2005), chosen to reach every
// branch: hue differences across 0°/360° (13 to 19), neutral against chromatic (7, 8), the blue
// region's rotation term (1 to 4), large differences (21 to 24) and near-black (37, 38).
const SharmaRow kSharma[] = {
    {1, {50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
    {2, {50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
    {4, {50.0, -1.3802, -84.2814}, {50.0, 0.0, -82.7485}, 1.0000},
    {7, {50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
    {8, {50.0, -1.0, 2.0}, {50.0, 0.0, 0.0}, 2.3669},
    {13, {50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0009}, 7.1792},
    {15, {50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0011}, 7.2195},
    {17, {50.0, -0.0010, 2.4900}, {50.0, 0.0009, -2.4900}, 4.8045},
    {19, {50.0, -0.0010, 2.4900}, {50.0, 0.0011, -2.4900}, 4.7461},
    {21, {50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
    {23, {50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
    {24, {50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
    {29, {60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {33, {22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {35, {90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {37, {6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {38, {2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(Ciede2000, MatchesThePublishedTestData) {
    for (const SharmaRow& row : kSharma) {
        EXPECT_NEAR(colour::Ciede2000(row.first, row.second), row.deltaE, 5e-5)
            << "pair " << row.pair;
        EXPECT_NEAR(colour::Ciede2000(row.second, row.first), row.deltaE, 5e-5)
            << "pair " << row.pair;
    }
}

TEST(ColourScience, SrgbToLabUnderD65) {
    // White is the reference white; the primaries at their well-known CIELAB values.
    const Lab white = colour::ToLab({1, 1, 1});
    EXPECT_NEAR(white.L, 100.0, 1e-3);
    EXPECT_NEAR(white.a, 0.0, 1e-3);
    EXPECT_NEAR(white.b, 0.0, 1e-3);
    const Lab red = colour::ToLab({1, 0, 0});
    EXPECT_NEAR(red.L, 53.24, 0.01);
    EXPECT_NEAR(red.a, 80.09, 0.01);
    EXPECT_NEAR(red.b, 67.20, 0.01);
    const Lab blue = colour::ToLab({0, 0, 1});
    EXPECT_NEAR(blue.L, 32.30, 0.01);
    EXPECT_NEAR(blue.b, -107.86, 0.01);
}

TEST(ColourScience, SimulationWorksOnLinearLight) {
    // Every Machado row sums to one, so greys (equal linear channels) stay where they are; a
    // matrix applied to the encoded values would move mid grey.
    for (Vision v : colour::kVisions) {
        const Srgb grey = colour::Simulate({0.5, 0.5, 0.5}, v);
        EXPECT_NEAR(grey.r, 0.5, 1e-5) << colour::VisionName(v);
        EXPECT_NEAR(grey.b, 0.5, 1e-5) << colour::VisionName(v);
    }
    // Pure red to a protanope: the first column of the matrix, clipped, encoded.
    const Srgb red = colour::Simulate({1, 0, 0}, Vision::Protanopia);
    EXPECT_NEAR(red.r, colour::EncodeSrgb(0.152286), 1e-9);
    EXPECT_NEAR(red.g, colour::EncodeSrgb(0.114503), 1e-9);
    EXPECT_EQ(red.b, 0.0);  // -0.003882 is clipped to the gamut
    // Red and green, far apart to normal eyes, nearly meet for a deuteranope.
    EXPECT_GT(colour::DeltaE({0.8, 0.2, 0.2}, {0.45, 0.5, 0.1}, Vision::Normal), 30.0);
    EXPECT_LT(colour::DeltaE({0.8, 0.2, 0.2}, {0.45, 0.5, 0.1}, Vision::Deuteranopia), 10.0);
}

TEST(ColourScience, HexAndNames) {
    EXPECT_EQ(colour::ParseHex("#FF8000"), (Srgb{1.0, 128 / 255.0, 0.0}));
    EXPECT_EQ(colour::ParseHex("3f3f3f"), (Srgb{63 / 255.0, 63 / 255.0, 63 / 255.0}));
    for (const char* bad : {"", "#fff", "#ggffff", "#ff00000"})
        EXPECT_FALSE(colour::ParseHex(bad)) << bad;
    EXPECT_EQ(colour::ToHex({1.0, 128 / 255.0, 0.0}), "#ff8000");
    for (Vision v : colour::kVisions)
        EXPECT_EQ(colour::VisionFromName(colour::VisionName(v)), v);
    EXPECT_FALSE(colour::VisionFromName("Protanopia"));
}

TEST(ColourScience, ClosestPairNamesTheWorstPair) {
    const std::vector<Srgb> palette{{1, 0, 0}, {0, 0, 1}, {0.98, 0.02, 0.0}, {0, 1, 0}};
    const colour::Closest c = colour::ClosestPair(palette, Vision::Normal, 10.0);
    EXPECT_EQ(c.first, 0);
    EXPECT_EQ(c.second, 2);
    EXPECT_LT(c.deltaE, 2.0);
    EXPECT_EQ(c.pairsBelow, 1);
    EXPECT_EQ(colour::ClosestPair({{1, 0, 0}}, Vision::Normal).first, -1);
}

}  // namespace
