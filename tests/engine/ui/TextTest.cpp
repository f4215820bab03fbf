/*
 * Checks how text is measured, broken into lines, placed, turned into quads and decoded, and how
 * fonts load. Most tests make one label through MakeText and compare it with two yardsticks:
 * widths that TtfWidth takes straight from SDL_ttf, and heights, kerning and atlas data from the
 * same font face the label uses. The two agree only while both work at the same size and on the
 * same font design. The atlas belongs to a face and is shared by its labels, so one label's new
 * glyphs can affect another's vertices.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Resources.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UITestScene.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Vector2;
using engine::ui::Font;
using engine::ui::Text;
using engine::ui::TextAnchor;
using uitest::Rt;

constexpr int kSize = 48;

// The font library's own measure of a line, independent of the toolkit's layout.
int TtfWidth(const std::string& utf8, int size) {
    // The library stays initialised afterwards: a TTF_Quit here could pull it from under the
    // engine's open faces.
    if (!TTF_WasInit()) TTF_Init();
    // The expected widths rest on this installed font having the same metrics as the engine's
    // default one.
    TTF_Font* f = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", size);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
    TTF_CloseFont(f);
    return w;
}

class TextTest : public uitest::UITest {
protected:
    // Size is in canvas units, and the label sits at the canvas centre. Each call makes a canvas
    // of its own.
    Text& MakeText(const std::string& s, Vector2 size) {
        auto& canvas = MakeCanvas();
        auto& node = Node("Label", canvas, size);
        auto& text = node.AddComponent<Text>();
        text.SetFontSize(kSize);
        text.SetText(s);
        return text;
    }
    engine::ui::FontFace& Face() { return *Font::Default()->Face(kSize); }
};

TEST_F(TextTest, DefaultFontIsTheShippedDejaVu) {
    ASSERT_NE(Font::Default(), nullptr);
    EXPECT_EQ(Font::Default()->Name(), "DejaVuSans");
}

TEST_F(TextTest, PreferredSizeComesFromTheFontsMetrics) {
    Text& text = MakeText("Hello", {1000, 100});
    EXPECT_FLOAT_EQ(text.PreferredWidth(), static_cast<float>(TtfWidth("Hello", kSize)));
    EXPECT_FLOAT_EQ(text.PreferredHeight(), static_cast<float>(Face().Height()));

    // The widest line counts.
    text.SetText("Hi\nHello");
    // The last line adds its full height rather than a line skip, so n lines measure (n - 1) *
    // LineSkip + Height.
    EXPECT_FLOAT_EQ(text.PreferredHeight(),
                    static_cast<float>(Face().LineSkip() + Face().Height()));
    EXPECT_FLOAT_EQ(text.PreferredWidth(), static_cast<float>(TtfWidth("Hello", kSize)));
}

TEST_F(TextTest, KerningPairsSitCloser) {
    Text& text = MakeText("AV", {1000, 100});
    // Measured one letter at a time, so no kerning between the two is in the sum.
    const float apart = static_cast<float>(TtfWidth("A", kSize) + TtfWidth("V", kSize));
    EXPECT_FLOAT_EQ(text.PreferredWidth(), apart + Face().Kerning(U'A', U'V'));
    EXPECT_LT(Face().Kerning(U'A', U'V'), 0.0f);
}

TEST_F(TextTest, WrapsAtSpacesWithinTheWidth) {
    const float oneWord = static_cast<float>(TtfWidth("shop", kSize));
    // The 20 spare units are too few for a space and a second word, so each word gets its own
    // line.
    Text& text = MakeText("shop shop shop", {oneWord + 20.0f, 400});
    const auto layout = text.Layout();
    ASSERT_EQ(layout.Lines().size(), 3u);
    for (const auto& line : layout.Lines())
        EXPECT_EQ(line.text, U"shop");
    EXPECT_FLOAT_EQ(text.PreferredHeight(),
                    static_cast<float>(2 * Face().LineSkip() + Face().Height()));

    text.SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
    EXPECT_EQ(text.Layout().Lines().size(), 1u);
}

TEST_F(TextTest, AWordLongerThanTheLineBreaksBetweenCharacters) {
    // One unit of slack absorbs rounding but admits no fourth letter: eight letters split 3 + 3 +
    // 2.
    const float width = static_cast<float>(TtfWidth("abc", kSize)) + 1.0f;
    Text& text = MakeText("abcabcab", {width, 400});
    const auto layout = text.Layout();
    ASSERT_EQ(layout.Lines().size(), 3u);
    EXPECT_EQ(layout.Lines()[0].text, U"abc");
    EXPECT_EQ(layout.Lines()[2].text, U"ab");
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRect) {
    Text& text = MakeText("Hi", {400, 200});
    text.SetAlignment(TextAnchor::MiddleCenter);
    const auto layout = text.Layout();
    const float w = layout.Width();
    // Pen positions count from the rect's centre with y upwards, so a centred line starts half its
    // width to the left.
    EXPECT_FLOAT_EQ(layout.Glyphs().front().pen.x, -w * 0.5f);
    // The block's ascent-to-descent height is centred on the rect's centre.
    EXPECT_FLOAT_EQ(layout.Glyphs().front().pen.y,
                    Face().Height() * 0.5f - static_cast<float>(Face().Ascent()));

    text.SetAlignment(TextAnchor::LowerRight);
    const auto lower = text.Layout();
    EXPECT_FLOAT_EQ(lower.Glyphs().front().pen.x, 200.0f - w);
    // The rect's bottom edge is at -100. SDL_ttf descents are negative, so subtracting one lifts
    // the baseline above that edge.
    EXPECT_FLOAT_EQ(lower.Glyphs().front().pen.y, -100.0f - static_cast<float>(Face().Descent()));
}

TEST_F(TextTest, GlyphsAreQuadsIntoTheSharedAtlas) {
    Text& text = MakeText("¥ 1", {400, 100});
    const auto& v = text.Vertices();
    // Two inked glyphs; the space draws nothing.
    ASSERT_EQ(v.size(), 8u);
    // Each quad takes four vertices and six indices, for its two triangles.
    EXPECT_EQ(text.Indices().size(), 12u);
    const engine::Texture* atlas = text.MainTexture();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas, &Face().Atlas().GetTexture());
    // The centre of each glyph quad samples inked atlas pixels.
    for (int q = 0; q < 2; ++q) {
        // Vertices 0 and 2 are opposite corners, so their mean is the quad's centre.
        const Vector2 uv = (v[q * 4].uv0 + v[q * 4 + 2].uv0) * 0.5f;
        bool inked = false;
        const int cx = static_cast<int>(uv.x * atlas->Width());
        const int cy = static_cast<int>(uv.y * atlas->Height());
        // A 7 x 7 window is searched because the exact centre pixel may fall beside a stroke.
        for (int dy = -3; dy <= 3 && !inked; ++dy)
            for (int dx = -3; dx <= 3 && !inked; ++dx) {
                // Four bytes per pixel with alpha last: in an atlas 256 wide, pixel (2, 1) has its
                // alpha at (256 + 2) * 4 + 3 = 1035.
                const std::size_t i =
                    (static_cast<std::size_t>(cy + dy) * atlas->Width() + cx + dx) * 4 + 3;
                inked = atlas->Pixels()[i] > 0;
            }
        EXPECT_TRUE(inked) << "glyph " << q;
    }
}

TEST_F(TextTest, ATextBuiltBeforeTheAtlasGrewIsRebuiltBeforeDrawing) {
    auto& canvas = MakeCanvas();
    auto& first = Node("First", canvas, {2000, 400}).AddComponent<Text>();
    first.SetFontSize(150);
    first.SetText("A");
    auto& second = Node("Second", canvas, {2000, 2000}).AddComponent<Text>();
    second.SetFontSize(150);
    second.SetText("BCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    auto& atlas = Font::Default()->Face(150)->Atlas();
    // Builds the first label's vertices before the generation is read, so any growth seen later
    // comes from the second label's glyphs.
    first.Vertices();
    const int generation = atlas.Generation();

    const auto list = engine::ui::BuildDrawList();
    // Without growth during the build, the check below would prove nothing.
    ASSERT_GT(atlas.Generation(), generation);
    const engine::ui::Glyph& a = Font::Default()->Face(150)->GetGlyph(U'A');
    // Texture coordinates are fractions of the atlas height: if it doubled from 512 to 1024, a
    // glyph bottom at row 128 would go from 0.25 to 0.125, and vertices kept from before would
    // sample the wrong rows.
    EXPECT_FLOAT_EQ(first.Vertices()[2].uv0.y,
                    static_cast<float>(a.atlasY + a.height) / static_cast<float>(atlas.Height()));
    // Both labels share one batch of the one atlas.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].texture, &atlas.GetTexture());
}

TEST_F(TextTest, FontsLoadFromTheAssets) {
    Font* bold = engine::Resources::Load<Font>("Fonts/DejaVuSans-Bold");
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->Name(), "DejaVuSans-Bold");
    EXPECT_EQ(engine::Resources::Load<Font>("Fonts/NoSuchFont"), nullptr);
}

TEST_F(TextTest, AFileThatIsNoFontIsRefusedWithALogLine) {
    const testsupport::TempDir dir("font");
    const auto path = dir / "bad.ttf";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the font loader opens it.
    std::ofstream(path) << "not a font";
    EXPECT_EQ(Font::LoadFromFile(path), nullptr);
    EXPECT_TRUE(log.Contains("UI: cannot read font bad"));
}

TEST(TextLayoutDecode, ReadsUtf8AndReplacesMalformedBytes) {
    using engine::ui::TextLayout;
    EXPECT_EQ(TextLayout::DecodeUtf8("¥12"), U"\u00a512");
    EXPECT_EQ(TextLayout::DecodeUtf8("金币"), U"\u91d1\u5e01");
    // The literal is split because a hex escape takes every hex digit after it, and would swallow
    // the b.
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xff"
                                     "b"),
              U"a\ufffdb");
    // The first two bytes of a three-byte character, cut short: each byte gives its own
    // replacement character, not one for the pair.
    EXPECT_EQ(TextLayout::DecodeUtf8("\xe4\xb8"), U"\ufffd\ufffd");
}

}  // namespace
