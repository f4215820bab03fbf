// Shapes as signed distance functions in pixel units: negative inside, positive outside, so an
// edge can be drawn with exact anti-aliasing, grown into an outline or blurred into a shadow.
#pragma once

#include <functional>
#include <vector>

#include "tools/artgen/Math.h"

namespace artgen {

using Shape = std::function<float(Vec2)>;

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, Vec2 radii);
// A box of half-size `half` with corners rounded by `radius`.
Shape RoundedBox(Vec2 centre, Vec2 half, float radius);
// A stroke of width 2 × `radius` from `a` to `b` with round ends.
Shape Capsule(Vec2 a, Vec2 b, float radius);
// A closed polygon (either winding).
Shape Polygon(std::vector<Vec2> points);
// A star of `points` tips; `rotation` turns the first tip from straight up (y-down pictures).
Shape Star(Vec2 centre, float outer, float inner, int points, float rotation = 0.0f);
// A ring arc of centre line radius `radius`, from angle `from` to `to` (radians, measured
// clockwise from +x on a y-down picture), `width` wide, with round ends.
Shape Arc(Vec2 centre, float radius, float width, float from, float to);

Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> shapes);
// Union with a rounded blend of `radius` pixels where the shapes meet.
Shape SmoothUnion(Shape a, Shape b, float radius);
Shape Subtract(Shape a, Shape cut);
Shape Intersect(Shape a, Shape b);
// Grows (`by` > 0) or shrinks the shape.
Shape Grow(Shape s, float by);
// Just the outline: a band `width` wide centred on the edge.
Shape Outline(Shape s, float width);
Shape Translate(Shape s, Vec2 by);
// Rotates the shape about `pivot` (clockwise on a y-down picture).
Shape RotateAbout(Shape s, Vec2 pivot, float radians);
Shape ScaleAbout(Shape s, Vec2 pivot, float factor);

}  // namespace artgen
