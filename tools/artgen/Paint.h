// Putting shapes on a canvas: fills with brushes, soft shadows, glows and inner shading.
#pragma once

#include <functional>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Shape.h"

namespace artgen {

// The straight colour at a point of the picture.
using Brush = std::function<Color(Vec2)>;

struct Stop {
    float at;
    Color color;
};

Brush Solid(Color c);
// Colour stops along the line from `from` to `to`.
Brush Linear(Vec2 from, Vec2 to, std::vector<Stop> stops);
Brush Linear(Vec2 from, Vec2 to, Color a, Color b);
// Colour stops by distance from `centre`, 0 at the centre and 1 at `radius`.
Brush Radial(Vec2 centre, float radius, std::vector<Stop> stops);

// Covers the whole picture.
void Wash(Canvas& canvas, const Brush& brush);
// Fills the inside of `shape`, its edge anti-aliased over `soft` pixels.
void Fill(Canvas& canvas, const Shape& shape, const Brush& brush, float soft = 1.0f);
void Fill(Canvas& canvas, const Shape& shape, Color color, float soft = 1.0f);
// A blurred copy of the shape, `offset` away, fading out over `blur` pixels (a drop shadow or
// a glow).
void Shadow(Canvas& canvas, const Shape& shape, Vec2 offset, float blur, Color color);
// Darkens or lightens the inside along its edge: full `color` at the edge, none `depth`
// pixels in. With an offset it falls on one side only, like light from the other.
void InnerShade(Canvas& canvas, const Shape& shape, Vec2 offset, float depth, Color color);
// Fills only within the rectangle `from`..`to` (pixels): for small shapes on big pictures.
void FillRegion(Canvas& canvas, Vec2 from, Vec2 to, const Shape& shape, const Brush& brush,
                float soft = 1.0f);
// Fills a shape known to lie within `radius` of `centre`.
void FillNear(Canvas& canvas, Vec2 centre, float radius, const Shape& shape, Color color,
              float soft = 1.0f);
// Keeps the picture only inside `shape` (anti-aliased).
void Mask(Canvas& canvas, const Shape& shape);
// Calls `paint(distance, point)` for every pixel whose distance is below `reach`, blending
// the straight colour it returns (its alpha already holding the coverage).
void PaintField(Canvas& canvas, const Shape& shape, float reach,
                const std::function<Color(float, Vec2)>& paint);
void PaintField(Canvas& canvas, Vec2 from, Vec2 to, const Shape& shape, float reach,
                const std::function<Color(float, Vec2)>& paint);

}  // namespace artgen
