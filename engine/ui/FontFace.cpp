/*
 * Opens a font from memory at one pixel size and rasterizes its glyphs on demand into the face's
 * atlas. GetGlyph drives the work: it looks in the glyph cache, then the face's own font, then the
 * fallback font, and last borrows the question mark. Rasterize renders a character, crops it to
 * its ink, packs that into the atlas and records where to draw it relative to the pen and
 * baseline. Both fonts read from buffers that must stay alive as long as the face.
 */
#include "engine/ui/FontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::ui {
namespace {

// Text needs no video device: the font library only rasterizes into memory.
bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() == 0) return true;
    Log::Error(std::string("UI: cannot start the font library: ") + TTF_GetError());
    return false;
}

// The coverage of the surface's inked pixels, cropped to their bounds.
struct Coverage {
    // Offset of the crop from the surface's top-left corner, in pixels. A width of 0 means nothing
    // was inked.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

Coverage CropCoverage(SDL_Surface* surface) {
    Coverage c;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return c;
    SDL_LockSurface(argb);
    auto alphaAt = [argb](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
        std::uint32_t p = 0;
        // Copying the pixel as a whole 32-bit value keeps alpha in the top byte whatever the
        // machine's byte order.
        SDL_memcpy(&p, row + x * 4, 4);
        return static_cast<std::uint8_t>(p >> 24);
    };
    // The bounds start inside out, so x1 is still -1 after the scan when no pixel has ink. Ink in
    // columns 3 to 7 gives left 3 and width 5.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            if (!alphaAt(x, y)) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (x1 >= 0) {
        c.left = x0;
        c.top = y0;
        c.width = x1 - x0 + 1;
        c.height = y1 - y0 + 1;
        c.alpha.resize(static_cast<std::size_t>(c.width) * c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                c.alpha[static_cast<std::size_t>(y) * c.width + x] = alphaAt(x0 + x, y0 + y);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return c;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::vector<std::uint8_t>& data,
                                         const std::string& name, int pixelSize) {
    if (!EnsureTtf()) return nullptr;
    if (pixelSize <= 0 || data.empty()) {
        Log::Error("UI: font " + name + " cannot open at size " + std::to_string(pixelSize));
        return nullptr;
    }
    // The stream reads the caller's buffer in place, so data must outlive the face. The 1 passed
    // below hands the stream to the font library, which closes it even when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        Log::Error("UI: cannot read font " + name + ": " + TTF_GetError());
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(font, name, pixelSize));
}

FontFace::FontFace(_TTF_Font* font, const std::string& name, int pixelSize)
    : m_font(font),
      m_pixelSize(pixelSize),
      m_atlas("FontAtlas " + name + " " + std::to_string(pixelSize)) {}

FontFace::~FontFace() {
    // Closed here in the body, while m_fallbackData still holds the bytes this font reads; members
    // are destroyed only afterwards.
    if (m_fallback) TTF_CloseFont(m_fallback);
    TTF_CloseFont(m_font);
}

_TTF_Font* FontFace::Fallback() {
    if (m_fallbackOpened) return m_fallback;
    // Set first, so a missing or unreadable fallback is tried once per face.
    m_fallbackOpened = true;
    // Holding the shared pointer keeps the bytes valid even if another fallback is named later.
    m_fallbackData = FallbackFont::Get();
    if (!m_fallbackData) return nullptr;
    const auto& bytes = m_fallbackData->bytes;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    m_fallback = rw ? TTF_OpenFontIndexRW(rw, 1, m_pixelSize, m_fallbackData->index) : nullptr;
    if (!m_fallback)
        Log::Error("UI: cannot read the fallback font " + m_fallbackData->name + ": " +
                   TTF_GetError());
    return m_fallback;
}

int FontFace::Ascent() const {
    return TTF_FontAscent(m_font);
}
int FontFace::Descent() const {
    return TTF_FontDescent(m_font);
}
int FontFace::Height() const {
    return TTF_FontHeight(m_font);
}
int FontFace::LineSkip() const {
    return TTF_FontLineSkip(m_font);
}

float FontFace::Kerning(char32_t previous, char32_t next) const {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(m_font, previous, next));
}

const Glyph& FontFace::GetGlyph(char32_t code) {
    if (auto it = m_glyphs.find(code); it != m_glyphs.end()) return it->second;
    if (TTF_GlyphIsProvided32(m_font, code) || code == U'?')
        return m_glyphs.emplace(code, Rasterize(m_font, code)).first->second;
    if (_TTF_Font* other = Fallback(); other && TTF_GlyphIsProvided32(other, code))
        return m_glyphs.emplace(code, Rasterize(other, code)).first->second;
    // A copy, so the missing flag marks only this character's entry and not the real question
    // mark, while both use the same atlas pixels.
    Glyph standIn = GetGlyph(U'?');
    standIn.missing = true;
    return m_glyphs.emplace(code, standIn).first->second;
}

Glyph FontFace::Rasterize(_TTF_Font* font, char32_t code) {
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    g.advance = static_cast<float>(advance);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
    if (!surface) return g;
    const Coverage c = CropCoverage(surface);
    SDL_FreeSurface(surface);
    // A space ends here: it has no bitmap but keeps its advance, so the pen still moves.
    if (c.width == 0) return g;
    // The rendered surface starts at the pen, or at the glyph's left edge when that lies left
    // of the pen; its top row is the ascent of the font it came from above the baseline.
    int x = 0, y = 0;
    if (!m_atlas.Add(c.width, c.height, c.alpha, x, y)) {
        Log::Error("UI: the glyph atlas of " + m_atlas.GetTexture().name + " is full");
        return g;
    }
    g.hasBitmap = true;
    g.atlasX = x;
    g.atlasY = y;
    g.width = c.width;
    g.height = c.height;
    // With minx -2 the surface starts at -2, so ink in its first column gives left -2. With minx 3
    // it starts at the pen, and a crop offset of 3 gives left 3.
    g.left = static_cast<float>(std::min(0, minx) + c.left);
    // Measured upwards from the baseline: with ascent 30 and crop top 8, a height of 22 gives 0,
    // and a height of 27 gives -5, a descender.
    g.bottom = static_cast<float>(TTF_FontAscent(font) - (c.top + c.height));
    return g;
}

}  // namespace engine::ui
