// Text as shapes: glyph outlines of the bold game font turned into an exact distance field, so
// numbers and captions get crisp edges, outlines and shadows at any size.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "tools/artgen/Shape.h"

namespace artgen {

struct TextStyle {
    // Em size in pixels.
    float size = 64.0f;
    // Horizontal squeeze (1 = the font's own widths) for long numbers in a small badge.
    float squeeze = 1.0f;
    // Extra space between letters, in ems (negative tightens).
    float tracking = 0.0f;
};

// Straight-line pieces of a laid-out text, in pixels, y down, pen starting at the origin.
struct TextOutline {
    struct Edge {
        Vec2 a, b;
    };
    struct Glyph {
        std::vector<Edge> edges;
        Vec2 min{0.0f}, max{0.0f};
    };
    std::vector<Glyph> glyphs;
    // Bounds of the ink.
    Vec2 min{0.0f}, max{0.0f};
    Vec2 Size() const { return max - min; }
};

class Font {
public:
    // The game font (DejaVu Sans Bold), loaded once.
    static const Font& Bold();
    ~Font();

    TextOutline Layout(std::string_view text, const TextStyle& style) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// Moves every edge of the outline by `offset`.
TextOutline Shifted(TextOutline outline, Vec2 offset);
// One outline holding the glyphs of both.
TextOutline Merged(TextOutline a, const TextOutline& b);

// The text as a shape with its ink centred on `centre`. The distance field is computed once
// over the ink plus `reach` pixels around it; beyond that it only promises "outside".
Shape TextShape(const TextOutline& outline, Vec2 centre, float reach = 16.0f);
// The largest style (up to `maxSize` ems) whose ink fits `box`.
TextStyle FitText(std::string_view text, Vec2 box, float maxSize, float squeeze = 1.0f,
                  float tracking = 0.0f);

}  // namespace artgen
