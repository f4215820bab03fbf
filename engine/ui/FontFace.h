// One font at one pixel size: its metrics, and its glyphs rasterized on first use into the
// face's atlas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/FallbackFont.h"
#include "engine/ui/FontAtlas.h"

struct _TTF_Font;

namespace engine::ui {

struct Glyph {
    // Pen advance after this glyph, in pixels.
    float advance = 0.0f;
    // The glyph's bitmap: its place in the atlas, and where it sits relative to the pen on the
    // baseline (left edge, bottom edge; y up). Empty for blanks such as the space.
    bool hasBitmap = false;
    int atlasX = 0;
    int atlasY = 0;
    int width = 0;
    int height = 0;
    float left = 0.0f;
    float bottom = 0.0f;
    // No font had the character: this is the stand-in '?'.
    bool missing = false;
};

class FontFace {
public:
    // `data` must outlive the face. Null, with a log line, when the font cannot be read.
    static std::unique_ptr<FontFace> Open(const std::vector<std::uint8_t>& data,
                                          const std::string& name, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int PixelSize() const { return m_pixelSize; }
    // Distances from the baseline: ascent up (positive), descent down (negative).
    int Ascent() const;
    int Descent() const;
    // Ascent to descent.
    int Height() const;
    // Baseline to baseline of consecutive lines.
    int LineSkip() const;

    // The glyph for a code point: the font's own, else the fallback font's (FallbackFont); a
    // character neither has shows as '?'.
    const Glyph& GetGlyph(char32_t code);
    // Extra advance between a pair of characters (usually zero or negative).
    float Kerning(char32_t previous, char32_t next) const;

    FontAtlas& Atlas() { return m_atlas; }

private:
    FontFace(_TTF_Font* font, const std::string& name, int pixelSize);
    Glyph Rasterize(_TTF_Font* font, char32_t code);
    // The fallback font at this face's size, opened on the first glyph that needs it.
    _TTF_Font* Fallback();

    _TTF_Font* m_font;
    // Kept while the fallback face reads from it.
    std::shared_ptr<const FallbackFont::Data> m_fallbackData;
    _TTF_Font* m_fallback = nullptr;
    bool m_fallbackOpened = false;
    int m_pixelSize;
    FontAtlas m_atlas;
    std::unordered_map<char32_t, Glyph> m_glyphs;
};

}  // namespace engine::ui
