// A picture being drawn: premultiplied RGBA floats, row 0 at the top like the PNG it becomes.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/Color.h"

namespace artgen {

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Premultiplied colour of a pixel.
    const Vec4& At(int x, int y) const { return m_pixels[Index(x, y)]; }
    Vec4& At(int x, int y) { return m_pixels[Index(x, y)]; }

    // Composites a straight colour over a pixel with the given coverage.
    void Blend(int x, int y, Color straight, float coverage);
    // Composites `layer` over this picture, pixel for pixel (same size).
    void Composite(const Canvas& layer, float opacity = 1.0f);
    // Draws `picture` scaled into the rectangle at `origin` of `size` pixels (bilinear).
    void Place(const Canvas& picture, Vec2 origin, Vec2 size, float opacity = 1.0f);

    // Premultiplied colour at a point in pixel units (pixel centres at +0.5), clamped at edges.
    Vec4 Sample(Vec2 p) const;
    // Averages `factor` × `factor` blocks: draw big, shrink for clean edges.
    Canvas Downsampled(int factor) const;
    // Straight-alpha RGBA bytes. Fully transparent pixels take the colour of their visible
    // neighbours, so filtering at run time does not pull dark fringes into the edges.
    std::vector<std::uint8_t> ToRgba8() const;

private:
    std::size_t Index(int x, int y) const { return std::size_t(y) * std::size_t(m_width) + x; }

    int m_width = 0;
    int m_height = 0;
    std::vector<Vec4> m_pixels;
};

}  // namespace artgen
