/*
 * Turns UTF-8 text into lines and positioned glyphs for a rectangle. Build decodes the bytes to
 * code points, breaks them into lines by the face's advances and kerning, then hands the lines to
 * Place, which may drop some, measures the block and puts a pen position under each glyph. Place
 * relies on the widths that line breaking stored, so breaking has to run first. Both steps add
 * kerning and advance in the same way, which keeps measured widths and drawn positions in
 * agreement.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/FontFace.h"

namespace engine::ui {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// The anchors are declared row by row, three to a row, so remainder and quotient by 3 give column
// and row: MiddleRight is 5, hence column 2 and row 1. Reordering the enum would break both
// helpers.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

// Ideographs, kana, CJK punctuation and the full-width forms: text written without spaces, whose
// lines may end between any two of its characters.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation stays at the end of the line before it, opening punctuation with the text
// after it.
bool NoBreakBefore(char32_t c) {
    return std::u32string_view(U"，。！？、；：）」』》〉】〕〗”’…·%,.!?;:)]}").find(c) !=
           std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
    return std::u32string_view(U"（「『《〈【〔〖“‘([{").find(c) != std::u32string_view::npos;
}

// Whether a line may end between `before` and `after` though no space stands there.
bool MayBreakBetween(char32_t before, char32_t after) {
    return (IsCjk(before) || IsCjk(after)) && !NoBreakBefore(after) && !NoBreakAfter(before);
}

// The last place in `line` (followed by `next`) where it may end: after a space, or between two
// characters of which one is CJK; 0 when there is none.
std::size_t LastBreak(const std::u32string& line, char32_t next) {
    // k is the number of characters that stay on the line. For "ab cd" followed by 'e' the search
    // goes back to k = 3, just after the space, so "cd" moves down.
    for (std::size_t k = line.size(); k > 0; --k) {
        const char32_t after = k < line.size() ? line[k] : next;
        if (IsSpace(line[k - 1]) || MayBreakBetween(line[k - 1], after)) return k;
    }
    return 0;
}

std::u32string TrimTrailingSpaces(std::u32string s) {
    while (!s.empty() && IsSpace(s.back()))
        s.pop_back();
    return s;
}

}  // namespace

std::u32string TextLayout::DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = -1;
        if (lead < 0x80) {
            extra = 0;
        } else if ((lead >> 5) == 0x6) {
            extra = 1;
        } else if ((lead >> 4) == 0xE) {
            extra = 2;
        } else if ((lead >> 3) == 0x1E) {
            extra = 3;
        }
        // The last continuation byte would sit at i + extra, so that index must lie inside the
        // string before the loop below reads it.
        const bool truncated = extra > 0 && i + static_cast<std::size_t>(extra) >= utf8.size();
        if (extra < 0 || truncated) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. C3 A9
        // gives 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(kReplacement);
            // Only the lead is skipped, so the byte that broke the sequence is read again as a
            // possible lead: E4 41 42 gives U+FFFD, 'A', 'B'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

float TextLayout::LineWidth(FontFace& face, const std::u32string& line) {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i > 0) width += face.Kerning(line[i - 1], line[i]);
        width += face.GetGlyph(line[i]).advance;
    }
    return width;
}

// Greedy breaking: a line takes characters while they fit; past the edge it breaks at its last
// break (after a space, or between CJK characters), or, for a single word wider than the line,
// before the character that overflowed.
std::vector<TextLine> TextLayout::BreakLines(FontFace& face, const std::u32string& text,
                                             float maxWidth) {
    std::vector<TextLine> lines;
    std::u32string current;
    float width = 0.0f;
    // Measures again after trimming, so trailing spaces don't shift centred or right-aligned
    // lines.
    auto finish = [&](std::u32string s) {
        s = TrimTrailingSpaces(std::move(s));
        lines.push_back(TextLine{s, LineWidth(face, s)});
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            finish(std::move(current));
            current.clear();
            width = 0.0f;
            continue;
        }
        const float kern = current.empty() ? 0.0f : face.Kerning(current.back(), c);
        const float added = kern + face.GetGlyph(c).advance;
        // A maxWidth of 0 or less turns wrapping off. A space may run past the edge, since
        // trimming removes it, and an empty line accepts any character, so a glyph wider than the
        // line can't stall the loop.
        if (maxWidth > 0.0f && !current.empty() && !IsSpace(c) && width + added > maxWidth) {
            // With a width of 50 and unkerned advances of 10, "ab cde" overflows at 'e': "ab" is
            // finished at width 20, and "cd" starts the next line, reaching 30 with 'e'.
            if (const std::size_t at = LastBreak(current, c); at > 0) {
                std::u32string rest = current.substr(at);
                finish(current.substr(0, at));
                current = std::move(rest);
            } else {
                finish(std::move(current));
                current.clear();
            }
            // The carried-over text is measured afresh because its first character no longer has
            // kerning before it.
            width = LineWidth(face, current);
            const float k = current.empty() ? 0.0f : face.Kerning(current.back(), c);
            current.push_back(c);
            width += k + face.GetGlyph(c).advance;
            continue;
        }
        current.push_back(c);
        width += added;
    }
    // Runs even when nothing is pending, so text ending in a newline gets a last empty line.
    finish(std::move(current));
    return lines;
}

TextLayout TextLayout::Build(FontFace& face, std::string_view utf8, const TextSettings& settings,
                             engine::Rect rect) {
    TextLayout layout;
    if (utf8.empty()) return layout;
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    layout.m_lines = BreakLines(face, DecodeUtf8(utf8), wrap ? rect.width : 0.0f);
    layout.Place(face, settings, rect);
    return layout;
}

void TextLayout::Place(FontFace& face, const TextSettings& settings, engine::Rect rect) {
    const float lineHeight = static_cast<float>(face.LineSkip()) * settings.lineSpacing;
    const float fontHeight = static_cast<float>(face.Height());
    // Line spacing counts only between lines: with a line height of 40 and a font height of 36,
    // three lines take 2 * 40 + 36 = 116.
    auto blockHeight = [&](std::size_t n) {
        return n == 0 ? 0.0f : static_cast<float>(n - 1) * lineHeight + fontHeight;
    };
    // Dropping comes before measuring and placing, so dropped lines affect neither the size nor
    // the alignment. Even the only line goes if it is too tall.
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        while (!m_lines.empty() && blockHeight(m_lines.size()) > rect.height)
            m_lines.pop_back();
    }
    m_height = blockHeight(m_lines.size());
    m_width = 0.0f;
    for (const TextLine& l : m_lines)
        m_width = std::max(m_width, l.width);

    const int row = Row(settings.alignment);
    // y grows upwards, and top is the block's upper edge. For a middle row, a height of 100 and a
    // block of 76 give 88, leaving 12 above and below.
    const float top = row == 0   ? rect.y + rect.height
                      : row == 1 ? rect.y + (rect.height + m_height) * 0.5f
                                 : rect.y + m_height;
    const int column = Column(settings.alignment);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const TextLine& line = m_lines[i];
        const float baseline =
            top - static_cast<float>(face.Ascent()) - static_cast<float>(i) * lineHeight;
        float x = column == 0   ? rect.x
                  : column == 1 ? rect.x + (rect.width - line.width) * 0.5f
                                : rect.x + rect.width - line.width;
        for (std::size_t k = 0; k < line.text.size(); ++k) {
            const char32_t c = line.text[k];
            if (k > 0) x += face.Kerning(line.text[k - 1], c);
            const Glyph& g = face.GetGlyph(c);
            // Stores the address of the face's glyph, not a copy, so the layout must not be used
            // after that glyph is gone.
            m_glyphs.push_back(PlacedGlyph{c, Vector2(x, baseline), &g});
            x += g.advance;
        }
    }
}

}  // namespace engine::ui
