#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>

#include "engine/core/Resources.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Resources;
using engine::Sprite;
using engine::Texture;

// Pictures are written here by the tests themselves: 2 x 3, top row red, bottom row blue.
class ImageLoaderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = testsupport::FreshTempDir("images");
        std::filesystem::create_directories(root / "Textures");
        Resources::SetRoots({root});
        engine::RegisterRenderLoaders();
        // Rows top down: red, green, blue, two pixels each.
        const std::vector<std::uint8_t> topDown = {
            255, 0,   0,   255, 255, 0,   0,   255,  // red
            0,   255, 0,   255, 0,   255, 0,   255,  // green
            0,   0,   255, 255, 0,   0,   255, 255,  // blue
        };
        ASSERT_TRUE(
            stbi_write_png((root / "Textures/flag.png").c_str(), 2, 3, 4, topDown.data(), 2 * 4));
    }

    void WriteFile(const std::string& name, const std::string& content) {
        std::ofstream(root / name, std::ios::binary) << content;
    }

    std::filesystem::path root;
};

TEST_F(ImageLoaderTest, TexturesKeepRowsBottomUp) {
    const Texture* t = Resources::Load<Texture>("Textures/flag");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "flag");
    ASSERT_EQ(t->Width(), 2);
    ASSERT_EQ(t->Height(), 3);
    const auto& px = t->Pixels();
    EXPECT_EQ(px[2], 255) << "the first stored row is the bottom one: blue";
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[(2 * 2) * 4], 255) << "the last stored row is the top one: red";
}

TEST_F(ImageLoaderTest, SpritesCoverTheWholePictureAndShareItsTexture) {
    const Sprite* s = Resources::Load<Sprite>("Textures/flag");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->texture, Resources::Load<Texture>("Textures/flag"));
    EXPECT_EQ(s->rect, (engine::Rect{0, 0, 2, 3}));
    EXPECT_EQ(s->pivot, engine::Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100.0f);
    EXPECT_EQ(s->vertices.size(), 4u);
}

TEST_F(ImageLoaderTest, SpriteSettingsBesideThePictureOverrideTheDefaults) {
    WriteFile("Textures/flag.sprite.json",
              R"({"pivot": [0, 1], "pixelsPerUnit": 2, "border": [1, 0, 1, 0]})");
    const Sprite* s = Resources::Load<Sprite>("Textures/flag");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pivot, engine::Vector2(0, 1));
    EXPECT_EQ(s->border, engine::Vector4(1, 0, 1, 0));
    EXPECT_EQ(s->Bounds(), (engine::Rect{0, -1.5f, 1, 1.5f}));
}

TEST_F(ImageLoaderTest, BadSpriteSettingsAreIgnoredWithOneLine) {
    WriteFile("Textures/flag.sprite.json", R"({"pivot": [0]})");
    const Sprite* s = Resources::Load<Sprite>("Textures/flag");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pivot, engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(log.Count("Render: ignored the sprite settings"), 1);
}

TEST_F(ImageLoaderTest, MissingPicturesAreNullWithoutALine) {
    EXPECT_EQ(Resources::Load<Texture>("Textures/none"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("Textures/none"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ImageLoaderTest, UndecodablePicturesAreNullWithOneLine) {
    WriteFile("Textures/broken.png", "not a png at all");
    EXPECT_EQ(Resources::Load<Texture>("Textures/broken"), nullptr);
    EXPECT_EQ(log.Count("Render: cannot decode the picture"), 1);
}

}  // namespace
