/*
 * Checks generated textures by their pixels: size, opacity, colour, and the borders given in a
 * sidecar. A test names a resource by its path, Png fetches the encoded bytes, and Decode turns
 * them into an Image that the test samples by coordinate. The uniqueness and repeatability tests
 * compare the encoded bytes instead, and the Render test draws to a canvas in memory and reads its
 * pixels there. No test here hands data to another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "tests/tools/Generated.h"
#include "tools/artgen/CubeMeshes.h"
#include "tools/artgen/LevelNames.h"
#include "tools/artgen/Render.h"
#include "tools/artgen/Skins.h"

namespace {

// Four bytes a pixel, rows from the top: in a picture 256 wide, (3, 2) starts at byte (2 * 256 +
// 3) * 4 = 2060. At checks no range, so callers must keep x and y inside the picture.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    }
    int Alpha(int x, int y) const { return At(x, y)[3]; }
};

Image Decode(const std::string& png) {
    Image image;
    int channels = 0;
    unsigned char* data =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), int(png.size()),
                              &image.width, &image.height, &channels, 4);
    // EXPECT, because gtest's fatal ASSERT needs a function returning void. After a failed decode
    // the caller still gets an Image, with nothing in rgba.
    EXPECT_NE(data, nullptr) << "not a PNG";
    // channels receives the count stored in the file, not the 4 asked for, so an RGB PNG is caught
    // even though stb fills in its alpha.
    EXPECT_EQ(channels, 4) << "PNGs are RGBA";
    if (data) image.rgba.assign(data, data + std::size_t(image.width) * image.height * 4);
    stbi_image_free(data);
    return image;
}

Image Png(const std::string& path) {
    return Decode(artgentest::FileOf(path, ".png"));
}

class NumberBadge : public ::testing::TestWithParam<int> {};

TEST_P(NumberBadge, IsAnOpaqueBadgeWithDarkDigitsOnAClearSquare) {
    const Image img = Png("Textures/ballNum/" + artgen::NumberTextureName(GetParam()));
    // Fatal, because the loops below use fixed coordinates up to 255.
    ASSERT_EQ(img.width, 256);
    ASSERT_EQ(img.height, 256);
    // Clear corners, and a clear edge all round: the decal's clamped border stays invisible.
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(img.Alpha(i, 0), 0);
        ASSERT_EQ(img.Alpha(i, 255), 0);
        ASSERT_EQ(img.Alpha(0, i), 0);
        ASSERT_EQ(img.Alpha(255, i), 0);
    }
    // Steps 12 pixels inwards along both diagonals, so d = 11 reads (11, 11) and (244, 244): the
    // corners must be cut away, not merely edged.
    for (int d = 0; d < 12; ++d) {
        EXPECT_EQ(img.Alpha(d, d), 0);
        EXPECT_EQ(img.Alpha(255 - d, d), 0);
        EXPECT_EQ(img.Alpha(d, 255 - d), 0);
        EXPECT_EQ(img.Alpha(255 - d, 255 - d), 0);
    }
    // The badge itself is solid: a light ground with dark digits on it.
    int light = 0, dark = 0;
    // A centred window of 176 by 128 pixels, 22528 in all; the threshold for light pixels below is
    // 5632 of them.
    for (int y = 64; y < 192; ++y) {
        for (int x = 40; x < 216; ++x) {
            ASSERT_EQ(img.Alpha(x, y), 255) << x << ", " << y;
            const auto* p = img.At(x, y);
            // The weights 3, 6 and 1 add up to 10, so luma stays within 0 to 255. Values from 90
            // to 220 count as neither light nor dark.
            const int luma = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
            light += luma > 220;
            dark += luma < 90;
        }
    }
    EXPECT_GT(light, 128 * 176 / 4) << "the badge should be mostly light";
    EXPECT_GT(dark, 600) << "the number should be drawn in dark digits";
}

// Range leaves out its end, hence the + 1 to reach the last level.
INSTANTIATE_TEST_SUITE_P(Levels, NumberBadge, ::testing::Range(1, artgen::kLevelCount + 1));

TEST(NumberBadges, NoTwoLevelsLookAlike) {
    std::set<std::string> seen;
    for (int level = 1; level <= artgen::kLevelCount; ++level)
        EXPECT_TRUE(seen.insert(artgentest::FileOf(
                                    "Textures/ballNum/" + artgen::NumberTextureName(level), ".png"))
                        .second)
            << "level " << level;
}

// Opaque, except for the soft top and bottom ends that let two segments' backgrounds blend
// where they overlap during a level change (a hard edge there was plainly visible).
TEST(Skins, AreOpaquePortraitBackgroundsWithSoftEndsEachWithItsOwnColours) {
    std::vector<glm::vec3> means;
    for (const auto& skin : artgen::Skins()) {
        const Image img = Png("Textures/skin/" + skin.name);
        ASSERT_GT(img.height, img.width) << skin.name;
        // Integer division rounds down, so a row only partly inside the band is held to full
        // opacity.
        const int band = img.height * artgen::kSkinSoftEndPercent / 100;
        // Summed in double: a float stops counting exactly at 16777216, which some 65800 pixels of
        // 255 would reach.
        glm::dvec3 sum(0.0);
        for (int x = 0; x < img.width; x += 37) {
            EXPECT_LT(img.Alpha(x, 0), 16) << skin.name;
            EXPECT_LT(img.Alpha(x, img.height - 1), 16) << skin.name;
            // Walks inwards from both ends at once, comparing each row with the one nearer the
            // edge. Equal neighbours pass, so a fade may level off but never dip.
            for (int y = 1; y < band; ++y) {
                ASSERT_GE(img.Alpha(x, y), img.Alpha(x, y - 1)) << skin.name << " fades in at top";
                ASSERT_GE(img.Alpha(x, img.height - 1 - y), img.Alpha(x, img.height - y))
                    << skin.name << " fades in at the bottom";
            }
        }
        for (int y = band; y < img.height - band; ++y) {
            for (int x = 0; x < img.width; ++x) {
                ASSERT_EQ(img.Alpha(x, y), 255) << skin.name << " at " << x << ", " << y;
                sum += glm::dvec3(img.At(x, y)[0], img.At(x, y)[1], img.At(x, y)[2]);
            }
        }
        means.push_back(glm::vec3(sum / double(img.width * img.height)));
    }
    for (std::size_t i = 0; i < means.size(); ++i)
        for (std::size_t j = i + 1; j < means.size(); ++j)
            EXPECT_GT(glm::length(means[i] - means[j]), 12.0f)
                << artgen::Skins()[i].name << " and " << artgen::Skins()[j].name;
}

// A nine-slice sidecar must describe its picture, and what stretches between the borders must
// be the same all the way across, or stretching smears it.
TEST(Sprites, NineSliceBordersFitAndTheirMiddleStretchesCleanly) {
    // Counted so that the test cannot pass by finding no sliced textures at all.
    int sliced = 0;
    for (const auto& r : artgen::Catalogue()) {
        const auto* texture = std::get_if<artgen::TextureArt>(&r.art);
        if (!texture || !texture->border) continue;
        ++sliced;
        const auto json = nlohmann::json::parse(artgentest::FileOf(r.path, ".sprite.json"));
        const Image img = Png(r.path);
        const int left = json.at("border").at(0), bottom = json.at("border").at(1);
        const int right = json.at("border").at(2), top = json.at("border").at(3);
        EXPECT_EQ(json.at("pixelsPerUnit"), 100) << r.path;
        EXPECT_EQ(json.at("pivot"), nlohmann::json::array({0.5, 0.5})) << r.path;
        // Strict, so at least one column is left between the borders. The first of these, column
        // left, is the reference for the rest: with a width of 64 and borders of 20, columns 21 to
        // 43 are compared with column 20.
        ASSERT_LT(left + right, img.width) << r.path;
        ASSERT_LT(top + bottom, img.height) << r.path;
        for (int y = 0; y < img.height; ++y)
            for (int x = left + 1; x < img.width - right; ++x)
                for (int k = 0; k < 4; ++k)
                    ASSERT_NEAR(img.At(x, y)[k], img.At(left, y)[k], 2)
                        << r.path << " differs across its middle at " << x << ", " << y;
    }
    EXPECT_GE(sliced, 5);
}

// The UI lays prizes on the wheel by angle: segment i is centred at 180° - 60° i (counter-
// clockwise from +x), one colour across its whole width.
TEST(Dial, SegmentsSitWhereThePrizesGo) {
    const Image img = Png("Textures/UI/dial_wheel");
    auto colourAt = [&](float degrees) {
        const float a = degrees * 3.14159265f / 180.0f;
        const int x = int(std::lround(img.width * 0.5f + 170.0f * std::cos(a)));
        // Minus, because rows count downwards while the angle turns counter-clockwise: 90 degrees
        // lands 170 pixels above the centre.
        const int y = int(std::lround(img.height * 0.5f - 170.0f * std::sin(a)));
        const auto* p = img.At(x, y);
        return glm::vec3(p[0], p[1], p[2]);
    };
    std::vector<glm::vec3> centres;
    for (int i = 0; i < 6; ++i) {
        const float centre = 180.0f - 60.0f * float(i);
        centres.push_back(colourAt(centre));
        // Segments are 60 degrees wide, so 24 either way stays 6 degrees clear of the neighbour's
        // edge.
        EXPECT_LT(glm::length(colourAt(centre - 24.0f) - centres.back()), 30.0f) << "segment " << i;
        EXPECT_LT(glm::length(colourAt(centre + 24.0f) - centres.back()), 30.0f) << "segment " << i;
    }
    // The modulo closes the circle, comparing segment 5 with segment 0. Only neighbours need to
    // differ.
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(glm::length(centres[std::size_t(i)] - centres[std::size_t((i + 1) % 6)]), 40.0f)
            << "segments " << i << " and " << (i + 1) % 6 << " look alike";
}

// Pictures of the bodies (mode art, shop icons) show the side the game's camera sees: a decal
// whose left half is red shows red on the left, as the number's first digit is on the left.
TEST(Render, ShowsTheDecalAsTheGameCameraSeesItNotMirrored) {
    artgen::Canvas decal(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            decal.At(x, y) = x < 32 ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 1);
    const artgen::Mesh cube = artgen::NumberCube();
    const artgen::Canvas picture = artgen::RenderMeshes(
        {{&cube, {glm::vec3(0.0f), 1.0f, glm::vec3(0.0f)}, artgen::Color(1.0f), &decal}},
        {128, 128, glm::vec2(0.0f), 100.0f, 1});
    // Samples 14 pixels either side of the centre column, 64. Only the stronger channel matters,
    // so shading may change the exact colours.
    const glm::vec4 left = picture.At(50, 64);
    const glm::vec4 right = picture.At(78, 64);
    EXPECT_GT(left.r, left.b) << "the decal's left half is on the left";
    EXPECT_GT(right.b, right.r);
}

TEST(Textures, ComeOutTheSameEveryTime) {
    for (const char* path : {"Textures/ballNum/ball_2048K_color", "Textures/UI/banner_win",
                             "Textures/shop/ball_planet"})
        EXPECT_EQ(artgentest::FileOf(path, ".png"), artgentest::FileOf(path, ".png")) << path;
}

}  // namespace
