// Chinese text: glyphs the Latin font lacks come from the fallback font, one by one; what no
// font has is counted; and lines break between any two CJK characters, never before closing
// punctuation.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/FallbackFont.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/MissingGlyphs.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::Vector2;
using engine::ui::FallbackFont;
using engine::ui::Font;
using engine::ui::Text;
using engine::ui::MissingGlyphs::Count;

constexpr int kSize = 40;

class CjkTextTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        FallbackFont::UseSystemFontFor("zh-cn");
        engine::ui::MissingGlyphs::Reset();
    }
    void TearDown() override {
        FallbackFont::Clear();
        UITest::TearDown();
    }
    // A font of its own for each test, so that no face has cached glyphs of another fallback.
    Font& OwnFont() {
        m_font = Font::LoadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        return *m_font;
    }
    Text& MakeText(const std::string& s, Vector2 size) {
        auto& node = Node("Label", MakeCanvas(), size);
        auto& text = node.AddComponent<Text>();
        text.SetFont(&OwnFont());
        text.SetFontSize(kSize);
        text.SetText(s);
        return text;
    }
    // One ideograph's advance: the fallback draws them all square.
    float Ideograph() { return m_font->Face(kSize)->GetGlyph(U'中').advance; }
    std::u32string Line(std::size_t i) const { return m_layout.Lines()[i].text; }

    std::unique_ptr<Font> m_font;
    engine::ui::TextLayout m_layout;
};

TEST_F(CjkTextTest, LatinComesFromTheFontAndChineseFromTheFallbackWithNothingMissing) {
    Text& text = MakeText("A中", {1000, 100});
    engine::ui::FontFace& face = *m_font->Face(kSize);
    const auto& latin = face.GetGlyph(U'A');
    const auto& han = face.GetGlyph(U'中');
    EXPECT_TRUE(latin.hasBitmap);
    EXPECT_TRUE(han.hasBitmap);
    EXPECT_FALSE(han.missing);
    // An ideograph is about one em wide; DejaVu has none, so this is the fallback's.
    EXPECT_NEAR(han.advance, kSize, kSize * 0.15f);
    engine::ui::BuildDrawList();
    EXPECT_EQ(text.Layout().Glyphs().size(), 2u);
    EXPECT_EQ(Count(), 0u);
}

TEST_F(CjkTextTest, WhatNoFontHasIsDrawnAsAStandInAndCounted) {
    FallbackFont::Clear();
    MakeText("中文 ok", {1000, 100});
    engine::ui::BuildDrawList();
    EXPECT_EQ(Count(), 2u);
    EXPECT_TRUE(m_font->Face(kSize)->GetGlyph(U'文').missing);
    EXPECT_FALSE(m_font->Face(kSize)->GetGlyph(U'o').missing);
    engine::ui::MissingGlyphs::Reset();
    EXPECT_EQ(Count(), 0u);
}

TEST_F(CjkTextTest, ChineseLinesBreakBetweenAnyTwoCharacters) {
    Text& text = MakeText("", {0, 400});
    const float width = Ideograph() * 4.0f + 1.0f;
    dynamic_cast<engine::ui::RectTransform&>(text.GetTransform()).SetSizeDelta({width, 400});
    text.SetText("左右拖动松手落下相同");
    m_layout = text.Layout();
    ASSERT_EQ(m_layout.Lines().size(), 3u);
    EXPECT_EQ(Line(0), U"左右拖动");
    EXPECT_EQ(Line(1), U"松手落下");
    EXPECT_EQ(Line(2), U"相同");
}

TEST_F(CjkTextTest, ClosingPunctuationStaysOnTheLineBeforeAndOpeningOnTheLineAfter) {
    Text& text = MakeText("", {0, 400});
    const float width = Ideograph() * 4.0f + 1.0f;
    dynamic_cast<engine::ui::RectTransform&>(text.GetTransform()).SetSizeDelta({width, 400});
    // Four fit; the fifth is "，", which may not start a line: "拖动" goes down with it.
    text.SetText("左右拖动，松手");
    m_layout = text.Layout();
    ASSERT_EQ(m_layout.Lines().size(), 2u);
    EXPECT_EQ(Line(0), U"左右拖");
    EXPECT_EQ(Line(1), U"动，松手");
    // "（" may not end a line: it goes down with what it opens.
    text.SetText("左右拖（松）");
    m_layout = text.Layout();
    ASSERT_EQ(m_layout.Lines().size(), 2u);
    EXPECT_EQ(Line(0), U"左右拖");
    EXPECT_EQ(Line(1), U"（松）");
}

TEST_F(CjkTextTest, LatinWordsBesideChineseKeepTogether) {
    Text& text = MakeText("", {0, 400});
    engine::ui::FontFace& face = *m_font->Face(kSize);
    const float word = face.GetGlyph(U'2').advance * 4.0f;
    const float width = Ideograph() * 3.0f + word * 0.4f;
    dynamic_cast<engine::ui::RectTransform&>(text.GetTransform()).SetSizeDelta({width, 400});
    // "2048" does not fit after "拼出了": it moves down whole, the break being between 了 and 2.
    text.SetText("拼出了2048！");
    m_layout = text.Layout();
    ASSERT_EQ(m_layout.Lines().size(), 2u);
    EXPECT_EQ(Line(0), U"拼出了");
    EXPECT_EQ(Line(1), U"2048！");
}

}  // namespace
