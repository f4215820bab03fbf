// The size the scene is drawn at: a renderer on the CPU draws a large frame's scene within its
// budget of pixels, in the frame's shape; a GPU, and any frame within the budget, at full size.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SceneResolution.h"

namespace {

using engine::SceneResolution;
using engine::SceneSize;

TEST(SceneResolution, OnlyARendererOnTheCpuLimitsTheSceneUnlessTold) {
    constexpr int kAuto = SceneResolution::kAutomatic;
    EXPECT_EQ(SceneResolution::Budget("llvmpipe (LLVM 15.0.6, 256 bits)", kAuto),
              SceneResolution::kSoftwarePixels);
    EXPECT_EQ(SceneResolution::Budget("softpipe", kAuto), SceneResolution::kSoftwarePixels);
    EXPECT_EQ(SceneResolution::Budget("Mesa Intel(R) UHD Graphics 620 (KBL GT2)", kAuto), 0);
    EXPECT_EQ(SceneResolution::Budget("NVIDIA GeForce RTX 3060/PCIe/SSE2", kAuto), 0);
    EXPECT_EQ(SceneResolution::Budget("llvmpipe (LLVM 15.0.6, 256 bits)", 0), 0);
    EXPECT_EQ(SceneResolution::Budget("NVIDIA GeForce RTX 3060/PCIe/SSE2", 1000), 1000);
}

struct SizeCase {
    int width, height, budget;
    SceneSize expected;
};

class SceneSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SceneSizes, KeepTheFrameWithinTheBudgetAndItsShape) {
    const SizeCase& c = GetParam();
    const SceneSize s = SceneResolution::Choose(c.width, c.height, c.budget);
    EXPECT_EQ(s.width, c.expected.width);
    EXPECT_EQ(s.height, c.expected.height);
    if (c.budget > 0 && c.width > 0) {
        // Rounding may cross the budget by less than a row and a column.
        EXPECT_LE(s.width * s.height, c.budget + s.width + s.height);
        const double shape = static_cast<double>(c.width) / c.height;
        EXPECT_NEAR(static_cast<double>(s.width) / s.height, shape, 2.0 / s.height);
    }
}

constexpr int kSoft = SceneResolution::kSoftwarePixels;
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneSizes,
    ::testing::Values(SizeCase{540, 960, kSoft, {540, 960}},     // the default window
                      SizeCase{1280, 720, kSoft, {1280, 720}},   // just within
                      SizeCase{1920, 1080, kSoft, {1280, 720}},  // full HD: two thirds across
                      SizeCase{1080, 1920, kSoft, {720, 1280}},  // and upright
                      SizeCase{3840, 2160, kSoft, {1280, 720}},
                      SizeCase{2560, 1080, kSoft, {1478, 624}},  // a wide screen
                      SizeCase{1920, 1080, 0, {1920, 1080}},     // no limit
                      SizeCase{1920, 1080, 1, {1, 1}},           // never nothing
                      SizeCase{0, 0, kSoft, {0, 0}}));           // a minimised window

}  // namespace
