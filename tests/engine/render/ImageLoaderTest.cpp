/*
 * Loads small pictures from a temporary directory through Resources and checks the textures and
 * sprites that result. The fixture writes a valid PNG and registers the directory and the render
 * loaders, after which a test adds any files of its own and only then calls Load. Loading a
 * texture takes the size from the picture's header; the pixels are decoded at the first call of
 * Pixels(), bottom row first. Failures surface as null pointers, empty pixels or default settings,
 * and the captured log shows whether each was reported once or not at all.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>
#include <iterator>

#include "engine/core/Resources.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Resources;
using engine::Sprite;
using engine::Texture;

// Pictures are written here by the tests themselves: 2 x 3, top row red, bottom row blue.
class ImageLoaderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base fixture's setup is hidden by this override and has to be called explicitly; it
        // comes first, before the roots and loaders are set.
        EngineTest::SetUp();
        std::filesystem::create_directories(root / "Textures");
        // Names given to Load are relative to this directory and carry no extension, so
        // "Textures/flag" finds Textures/flag.png.
        Resources::SetRoots({root});
        engine::RegisterRenderLoaders();
        // Rows top down: red, green, blue, two pixels each.
        const std::vector<std::uint8_t> topDown = {
            255, 0,   0,   255, 255, 0,   0,   255,  // red
            0,   255, 0,   255, 0,   255, 0,   255,  // green
            0,   0,   255, 255, 0,   0,   255, 255,  // blue
        };
        // The last argument is the row stride, 2 pixels of 4 bytes. A failed write is fatal here,
        // and Google Test then skips the test body rather than running it without its picture.
        ASSERT_TRUE(
            stbi_write_png((root / "Textures/flag.png").c_str(), 2, 3, 4, topDown.data(), 2 * 4));
    }

    void WriteFile(const std::string& name, const std::string& content) {
        // The temporary stream closes at the end of the statement, so the content has been flushed
        // before a following Load reads the file. Binary mode keeps the bytes exact, which the cut
        // PNG needs.
        std::ofstream(root / name, std::ios::binary) << content;
    }

    testsupport::TempDir root{"images"};
};

TEST_F(ImageLoaderTest, TexturesKnowTheirSizeAtLoadAndKeepRowsBottomUp) {
    const Texture* t = Resources::Load<Texture>("Textures/flag");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "flag");
    ASSERT_EQ(t->Width(), 2);
    ASSERT_EQ(t->Height(), 3);
    // The first stored row is the bottom one.
    const std::vector<std::uint8_t> bottomUp = {
        0,   0,   255, 255, 0,   0,   255, 255,  // blue
        0,   255, 0,   255, 0,   255, 0,   255,  // green
        255, 0,   0,   255, 255, 0,   0,   255,  // red
    };
    // This first request triggers the decoding, which also reverses the row order: the file's last
    // row, blue, fills the first 8 of the 24 bytes.
    EXPECT_EQ(t->Pixels(), bottomUp);
    EXPECT_EQ(t->Width(), 2) << "decoding keeps the size read at load";
    EXPECT_EQ(t->Height(), 3);
}

TEST_F(ImageLoaderTest, SpritesCoverTheWholePictureAndShareItsTexture) {
    const Sprite* s = Resources::Load<Sprite>("Textures/flag");
    ASSERT_NE(s, nullptr);
    // Compares addresses, not contents: loading the texture by the same name must give the very
    // object the sprite already holds.
    EXPECT_EQ(s->texture, Resources::Load<Texture>("Textures/flag"));
    EXPECT_EQ(s->rect, (engine::Rect{0, 0, 2, 3}));
    EXPECT_EQ(s->pivot, engine::Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100.0f);
    EXPECT_EQ(s->vertices.size(), 4u);
}

TEST_F(ImageLoaderTest, SpriteSettingsBesideThePictureOverrideTheDefaults) {
    // The settings file takes the picture's name with .sprite.json in place of .png, and must
    // exist before the sprite is loaded.
    WriteFile("Textures/flag.sprite.json",
              R"({"pivot": [0, 1], "pixelsPerUnit": 2, "border": [1, 0, 1, 0]})");
    const Sprite* s = Resources::Load<Sprite>("Textures/flag");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pivot, engine::Vector2(0, 1));
    EXPECT_EQ(s->border, engine::Vector4(1, 0, 1, 0));
    // At 2 pixels per unit the 2 x 3 picture measures 1 x 1.5 units. Pivot (0, 1) puts its top
    // left corner at the origin, so it reaches down to y = -1.5.
    EXPECT_EQ(s->Bounds(), (engine::Rect{0, -1.5f, 1, 1.5f}));
}

TEST_F(ImageLoaderTest, BadSpriteSettingsAreIgnoredWithOneLine) {
    // A pivot needs two numbers. One alone costs the settings, not the sprite, which falls back to
    // the centred default.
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
    // Without a PNG header no size can be read, so this fails at load, unlike a picture whose
    // header is whole.
    WriteFile("Textures/broken.png", "not a png at all");
    EXPECT_EQ(Resources::Load<Texture>("Textures/broken"), nullptr);
    EXPECT_EQ(log.Count("Render: cannot decode the picture"), 1);
}

// A file cut short inside its data (a copy that never finished): its header is whole, so it loads
// with its size, and only the first pixel request finds the data broken.
TEST_F(ImageLoaderTest, APictureWithABrokenBodyLoadsAndHasNoPixelsWithOneLine) {
    std::ifstream in(root / "Textures/flag.png", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The signature (8 bytes) and the header chunk (25) are kept, then a few bytes of the data.
    ASSERT_GT(png.size(), 50u);
    // Of the 45 bytes, 33 are signature and header; the other 12 hold the next chunk's length and
    // type, 8 bytes, and 4 bytes of its data.
    WriteFile("Textures/cut.png", png.substr(0, 45));

    const Texture* t = Resources::Load<Texture>("Textures/cut");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 2);
    EXPECT_EQ(t->Height(), 3);
    const Sprite* s = Resources::Load<Sprite>("Textures/cut");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rect, (engine::Rect{0, 0, 2, 3}));
    EXPECT_TRUE(log.Lines().empty()) << "nothing is decoded at load";

    EXPECT_TRUE(t->Pixels().empty());
    // Asked twice on purpose: the failure must be remembered, since another attempt at decoding
    // would log a second line.
    EXPECT_TRUE(t->Pixels().empty());
    EXPECT_EQ(log.Lines().size(), 1u) << "one line, however often the pixels are asked for";
    EXPECT_EQ(log.Count("Render: cannot decode the picture"), 1);
    EXPECT_TRUE(log.Contains("cut.png"));
}

TEST_F(ImageLoaderTest, PixelsSetBeforeTheFirstRequestAreNotDecodedOver) {
    Texture* t = Resources::Load<Texture>("Textures/flag");
    ASSERT_NE(t, nullptr);
    const std::vector<std::uint8_t> grey = {90, 90, 90, 255};
    // Replaces the 2 x 3 picture while its file is still undecoded. From here on Pixels() must
    // return these bytes, and the size must follow them to 1 x 1.
    t->SetPixels(1, 1, grey);
    EXPECT_EQ(t->Pixels(), grey);
    EXPECT_EQ(t->Width(), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ImageLoaderTest, APictureThatCannotBeWrittenIsAFailureWithItsReason) {
    const std::vector<std::uint8_t> pixel{1, 2, 3, 255};
    // On Linux /dev/full can be opened, but writing to it fails for lack of space, so success at
    // opening the file is not enough for WritePng to return true.
    EXPECT_FALSE(engine::ImageCodec::WritePng("/dev/full", 1, 1, pixel));
    EXPECT_TRUE(log.Contains("No space left on device"));
    EXPECT_TRUE(engine::ImageCodec::WritePng((root / "shot.png").string(), 1, 1, pixel));
    // Reading the file back through the loader shows that the successful write left a usable
    // picture; it lies directly in the root, hence no folder in the name.
    EXPECT_TRUE(Resources::Load<Texture>("shot"));
}

}  // namespace
