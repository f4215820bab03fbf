// Where each glyph of a text goes inside a rectangle: lines broken at '\n' and, when wrapping,
// at spaces or between CJK characters (a word longer than the line breaks between characters;
// closing punctuation never starts a line), each line aligned left,
// centre or right, and the block aligned to the top, middle or bottom. Measures come from the
// face's real glyph advances, kerning and line spacing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine::ui {

class FontFace;
struct Glyph;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Truncate drops the lines that do not fit the rectangle's height entirely.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1.0f;
};

struct PlacedGlyph {
    char32_t code = 0;
    // The pen on the baseline where the glyph starts, in the rectangle's space.
    Vector2 pen{0.0f};
    const Glyph* glyph = nullptr;
};

struct TextLine {
    std::u32string text;
    float width = 0.0f;
};

class TextLayout {
public:
    static TextLayout Build(FontFace& face, std::string_view utf8, const TextSettings& settings,
                            engine::Rect rect);
    // Code points of UTF-8 text; malformed bytes read as U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);

    const std::vector<TextLine>& Lines() const { return m_lines; }
    const std::vector<PlacedGlyph>& Glyphs() const { return m_glyphs; }
    // The widest line, and the block from the first line's ascent to the last one's descent.
    float Width() const { return m_width; }
    float Height() const { return m_height; }

private:
    static std::vector<TextLine> BreakLines(FontFace& face, const std::u32string& text,
                                            float maxWidth);
    static float LineWidth(FontFace& face, const std::u32string& line);
    void Place(FontFace& face, const TextSettings& settings, engine::Rect rect);

    std::vector<TextLine> m_lines;
    std::vector<PlacedGlyph> m_glyphs;
    float m_width = 0.0f;
    float m_height = 0.0f;
};

}  // namespace engine::ui
