/*
 * Packs glyph coverage into a copy of the atlas in main memory, left to right along shelves
 * stacked upwards. Add reserves a spot, growing the pixels if needed, then writes the alpha. The
 * texture keeps its old size and content until Flush, so call that after adding glyphs and before
 * drawing.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>

namespace engine::ui {
namespace {
// Empty pixels between glyphs, so linear filtering never bleeds a neighbour in.
constexpr int kPadding = 1;

// Colour is 255 throughout and only alpha is 0, so filtering at a glyph's edge fades it without
// darkening it.
std::vector<std::uint8_t> BlankPixels(int width, int height) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4, 255);
    for (std::size_t i = 3; i < px.size(); i += 4)
        px[i] = 0;
    return px;
}
}  // namespace

FontAtlas::FontAtlas(std::string name, int initialSize)
    : m_width(initialSize), m_height(initialSize) {
    m_texture.name = std::move(name);
    m_pixels = BlankPixels(m_width, m_height);
    Flush();
}

bool FontAtlas::Add(int width, int height, const std::vector<std::uint8_t>& coverage, int& x,
                    int& y) {
    if (width <= 0 || height <= 0 ||
        coverage.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    if (!Reserve(width, height, x, y)) return false;
    // A 3-row glyph at y = 5 puts source row 0 in atlas row 7 and source row 2 in row 5.
    for (int row = 0; row < height; ++row) {
        // Source rows run top-down; the atlas's rows bottom-up.
        const int ty = y + (height - 1 - row);
        for (int col = 0; col < width; ++col) {
            const std::size_t dst = (static_cast<std::size_t>(ty) * m_width + (x + col)) * 4;
            m_pixels[dst + 3] = coverage[static_cast<std::size_t>(row) * width + col];
        }
    }
    m_dirty = true;
    return true;
}

bool FontAtlas::Reserve(int width, int height, int& x, int& y) {
    const int w = width + kPadding;
    const int h = height + kPadding;
    while (true) {
        // A full shelf is closed and the next starts above its tallest glyph. A 20x30 glyph takes
        // 21x31, so with m_shelfX at 240 in a width of 256 it wraps to x = 0.
        if (m_shelfX + w > m_width) {
            m_shelfY += m_shelfHeight;
            m_shelfX = 0;
            m_shelfHeight = 0;
        }
        if (w <= m_width && m_shelfY + h <= m_height) break;
        if (!Grow()) return false;
    }
    x = m_shelfX;
    y = m_shelfY;
    m_shelfX += w;
    m_shelfHeight = std::max(m_shelfHeight, h);
    return true;
}

// Doubles the shorter side, keeping every glyph where it is.
bool FontAtlas::Grow() {
    // A tie grows upwards: 256x256 becomes 256x512, then 512x512.
    const bool taller = m_height <= m_width;
    const int newWidth = taller ? m_width : m_width * 2;
    const int newHeight = taller ? m_height * 2 : m_height;
    if (newWidth > kMaxSize || newHeight > kMaxSize) return false;
    std::vector<std::uint8_t> grown = BlankPixels(newWidth, newHeight);
    for (int row = 0; row < m_height; ++row) {
        std::copy_n(m_pixels.begin() + static_cast<std::ptrdiff_t>(row) * m_width * 4, m_width * 4,
                    grown.begin() + static_cast<std::ptrdiff_t>(row) * newWidth * 4);
    }
    m_pixels = std::move(grown);
    m_width = newWidth;
    m_height = newHeight;
    ++m_generation;
    m_dirty = true;
    return true;
}

void FontAtlas::Flush() {
    if (!m_dirty) return;
    m_texture.SetPixels(m_width, m_height, m_pixels);
    m_dirty = false;
}

}  // namespace engine::ui
