/*
 * Paints shapes given as signed distance functions, negative inside and measured in pixels,
 * sampled at pixel centres. Fills, shadows and inner shades turn distance into alpha and go
 * through PaintField, which blends each result over the canvas, so the order of calls is the order
 * of layers. Brushes supply a colour for each point, while Wash and Mask visit every pixel
 * themselves.
 */
#include "tools/artgen/Paint.h"

#include <cassert>

namespace artgen {

namespace {

// Stops must be in ascending order. Outside their range the end colours hold; between two stops
// the blend is eased, so a quarter of the way mixes in about 0.16 of the next colour.
Color AtStops(const std::vector<Stop>& stops, float t) {
    assert(!stops.empty());
    if (t <= stops.front().at) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const float span = stops[i].at - stops[i - 1].at;
            const float k = span > 0.0f ? (t - stops[i - 1].at) / span : 1.0f;
            return MixColor(stops[i - 1].color, stops[i].color, Smoothstep(0.0f, 1.0f, k));
        }
    }
    return stops.back().color;
}

}  // namespace

Brush Solid(Color c) {
    return [=](Vec2) { return c; };
}

Brush Linear(Vec2 from, Vec2 to, std::vector<Stop> stops) {
    const Vec2 axis = to - from;
    const float len2 = glm::dot(axis, axis);
    return [=, stops = std::move(stops)](Vec2 p) {
        // Projects the point on the axis: from (0, 0) to (0, 10), the point (3, 5) gives 50 / 100
        // = 0.5. The two ends must differ, as the squared length is the divisor.
        return AtStops(stops, glm::dot(p - from, axis) / len2);
    };
}

Brush Linear(Vec2 from, Vec2 to, Color a, Color b) {
    return Linear(from, to, {{0.0f, a}, {1.0f, b}});
}

Brush Radial(Vec2 centre, float radius, std::vector<Stop> stops) {
    return [=, stops = std::move(stops)](Vec2 p) {
        return AtStops(stops, glm::length(p - centre) / radius);
    };
}

void PaintField(Canvas& canvas, const Shape& shape, float reach,
                const std::function<Color(float, Vec2)>& paint) {
    PaintField(canvas, Vec2(0.0f), Vec2(canvas.Width(), canvas.Height()), shape, reach, paint);
}

void PaintField(Canvas& canvas, Vec2 from, Vec2 to, const Shape& shape, float reach,
                const std::function<Color(float, Vec2)>& paint) {
    // The box is clipped to the canvas, so it may reach past the edges. Parts of the shape outside
    // the box are not painted.
    const int x0 = std::max(0, int(std::floor(from.x))), y0 = std::max(0, int(std::floor(from.y)));
    const int x1 = std::min(canvas.Width(), int(std::ceil(to.x)));
    const int y1 = std::min(canvas.Height(), int(std::ceil(to.y)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            const float d = shape(p);
            // Only the outer side is limited; points inside have negative distances and are always
            // painted.
            if (d >= reach) continue;
            canvas.Blend(x, y, paint(d, p), 1.0f);
        }
    }
}

void Wash(Canvas& canvas, const Brush& brush) {
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            canvas.Blend(x, y, brush(Vec2(float(x) + 0.5f, float(y) + 0.5f)), 1.0f);
}

void Fill(Canvas& canvas, const Shape& shape, const Brush& brush, float soft) {
    PaintField(canvas, shape, soft * 0.5f, [&](float d, Vec2 p) {
        Color c = brush(p);
        // With soft = 1 the coverage is 1 at d = -0.5, one half on the edge and 0 at d = 0.5,
        // which is exactly the reach passed above.
        c.a *= Clamp01(0.5f - d / soft);
        return c;
    });
}

void FillRegion(Canvas& canvas, Vec2 from, Vec2 to, const Shape& shape, const Brush& brush,
                float soft) {
    PaintField(canvas, from, to, shape, soft * 0.5f, [&](float d, Vec2 p) {
        Color c = brush(p);
        c.a *= Clamp01(0.5f - d / soft);
        return c;
    });
}

void FillNear(Canvas& canvas, Vec2 centre, float radius, const Shape& shape, Color color,
              float soft) {
    // The margin leaves room for the soft edge. The shape must lie within `radius` of `centre` or
    // it is cut off.
    const Vec2 reach(radius + soft + 1.0f);
    FillRegion(canvas, centre - reach, centre + reach, shape, Solid(color), soft);
}

void Fill(Canvas& canvas, const Shape& shape, Color color, float soft) {
    Fill(canvas, shape, Solid(color), soft);
}

// Scales the whole pixel value, not just its alpha, and clears everything outside the shape.
void Mask(Canvas& canvas, const Shape& shape) {
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            canvas.At(x, y) *= Clamp01(0.5f - shape(Vec2(float(x) + 0.5f, float(y) + 0.5f)));
}

void Shadow(Canvas& canvas, const Shape& shape, Vec2 offset, float blur, Color color) {
    const Shape moved = Translate(shape, offset);
    PaintField(canvas, moved, blur, [&](float d, Vec2) {
        // The edges run backwards so that alpha grows inward: with blur 10 it is 0 at d = 10, half
        // on the outline and full at d = -10.
        return WithAlpha(color, color.a * Smoothstep(blur, -blur, d));
    });
}

// Shades the part of the shape that its shifted copy leaves bare. With offset (0, -6) and depth 8,
// the lower edge has full shade for 6 pixels, which then fades out over the next 8; the upper edge
// gets only about 0.16 of it.
void InnerShade(Canvas& canvas, const Shape& shape, Vec2 offset, float depth, Color color) {
    const Shape moved = Translate(shape, offset);
    PaintField(canvas, shape, 0.5f, [&](float d, Vec2 p) {
        const float inside = Clamp01(0.5f - d);
        const float edge = Smoothstep(-depth, 0.0f, moved(p));
        return WithAlpha(color, color.a * inside * edge);
    });
}

}  // namespace artgen
