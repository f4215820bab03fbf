// One texture that collects the glyphs of one font at one size, packed in shelves, so text draws
// as textured quads that batch together. It starts small and doubles when full; glyphs keep their
// pixel positions when it grows, but their UVs change, so Generation() tells meshes to rebuild.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::ui {

class FontAtlas {
public:
    explicit FontAtlas(std::string name, int initialSize = 256);

    // Copies a coverage bitmap (one byte a pixel, rows top-down) in and gives where its
    // lower-left pixel landed (texture rows run bottom-up). False when the atlas is at its
    // largest and full.
    bool Add(int width, int height, const std::vector<std::uint8_t>& coverage, int& x, int& y);
    // Pushes pixels added since the last call into the texture.
    void Flush();

    const Texture& GetTexture() const { return m_texture; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Bumped whenever the atlas changed size.
    int Generation() const { return m_generation; }

    static constexpr int kMaxSize = 4096;

private:
    bool Reserve(int width, int height, int& x, int& y);
    bool Grow();

    Texture m_texture;
    // White RGBA with the glyph coverage in alpha, rows bottom-up like the texture.
    std::vector<std::uint8_t> m_pixels;
    int m_width;
    int m_height;
    int m_shelfX = 0;
    int m_shelfY = 0;
    int m_shelfHeight = 0;
    int m_generation = 0;
    bool m_dirty = true;
};

}  // namespace engine::ui
