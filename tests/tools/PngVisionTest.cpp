/*
 * Round-trips a tiny PNG through colour::SimulatePng and compares the decoded bytes with
 * colour::Simulate applied to the same source pixels. The per-colour function serves as the
 * reference, so what is tested is the file handling around it: channel order, scaling, rounding
 * and alpha.
 */
#include "tools/colour/PngVision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <stb_image.h>
#include <stb_image_write.h>

#include "tests/support/TempDir.h"

namespace {

// The screenshots' simulation: every pixel through the vision, each channel where it belongs,
// the alpha kept.
TEST(PngVision, EveryPixelIsSeenThroughTheVision) {
    testsupport::TempDir dir("png");
    const std::string in = (dir.Path() / "in.png").string();
    const std::string out = (dir.Path() / "out.png").string();
    // Three RGBA pixels, 12 bytes in one row. The middle one has alpha 128, so alpha that was
    // dropped or multiplied into the colour would show.
    const unsigned char pixels[] = {249, 93, 93, 255, 0, 225, 255, 128, 94, 139, 252, 255};
    ASSERT_TRUE(stbi_write_png(in.c_str(), 3, 1, 4, pixels, 12));
    ASSERT_TRUE(colour::SimulatePng(in, out, colour::Vision::Tritanopia));
    int w = 0, h = 0, n = 0;
    unsigned char* seen = stbi_load(out.c_str(), &w, &h, &n, 4);
    ASSERT_NE(seen, nullptr);
    ASSERT_EQ(w * h, 3);
    for (int i = 0; i < 3; ++i) {
        const unsigned char* p = pixels + 4 * i;
        const colour::Srgb want = colour::Simulate({p[0] / 255.0, p[1] / 255.0, p[2] / 255.0},
                                                   colour::Vision::Tritanopia);
        // Bytes are rounded to nearest: a channel of 0.5 gives 127.5 and so 128, where truncation
        // would give 127.
        EXPECT_EQ(seen[4 * i], std::lround(want.r * 255.0)) << i;
        EXPECT_EQ(seen[4 * i + 1], std::lround(want.g * 255.0)) << i;
        EXPECT_EQ(seen[4 * i + 2], std::lround(want.b * 255.0)) << i;
        EXPECT_EQ(seen[4 * i + 3], p[3]) << i;
    }
    stbi_image_free(seen);
    // An input that does not exist must be reported by the return value.
    EXPECT_FALSE(
        colour::SimulatePng((dir.Path() / "none.png").string(), out, colour::Vision::Protanopia));
}

}  // namespace
