/*
 * Builds shapes as closures that give a distance for a point. The basic shapes capture their
 * measures; the combining functions capture other shapes by value and call them, so a nested
 * expression becomes a tree that is walked again for each point asked about. Minimum and maximum
 * keep the sign right but may only estimate the distance, which Grow and Outline then take as it
 * is.
 */
#include "tools/artgen/Shape.h"

#include <cassert>
#include <limits>

namespace artgen {

Shape Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}

Shape Ellipse(Vec2 centre, Vec2 radii) {
    // Distance estimate of the unit circle in stretched space, corrected by the local stretch:
    // exact on the edge, which is all anti-aliasing and modest outlines need.
    return [=](Vec2 p) {
        const Vec2 q = (p - centre) / radii;
        const float k0 = glm::length(q);
        const float k1 = glm::length(q / radii);
        // At the centre the formula would divide 0 by 0. The nearest edge lies along the shorter
        // radius, so radii of 40 and 16 give -16.
        if (k1 == 0.0f) return -std::min(radii.x, radii.y);
        return k0 * (k0 - 1.0f) / k1;
    };
}

Shape RoundedBox(Vec2 centre, Vec2 half, float radius) {
    return [=](Vec2 p) {
        const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
        return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
    return [=](Vec2 p) {
        const Vec2 pa = p - a, ba = b - a;
        const float len2 = glm::dot(ba, ba);
        const float h = len2 > 0.0f ? Clamp01(glm::dot(pa, ba) / len2) : 0.0f;
        return glm::length(pa - ba * h) - radius;
    };
}

Shape Polygon(std::vector<Vec2> points) {
    assert(points.size() >= 3);
    return [points = std::move(points)](Vec2 p) {
        float d2 = std::numeric_limits<float>::max();
        bool inside = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2 e = points[j] - points[i];
            const Vec2 w = p - points[i];
            // Neighbouring corners must differ, since an edge of no length would divide by zero
            // here.
            const Vec2 b = w - e * Clamp01(glm::dot(w, e) / glm::dot(e, e));
            d2 = std::min(d2, glm::dot(b, b));
            // One comparison includes equality and the other does not, so a corner shared by two
            // edges is not counted as two crossings.
            const bool up = p.y >= points[i].y, down = p.y < points[j].y;
            const bool across = e.x * w.y > e.y * w.x;
            if ((up && down && across) || (!up && !down && !across)) inside = !inside;
        }
        return (inside ? -1.0f : 1.0f) * std::sqrt(d2);
    };
}

Shape Star(Vec2 centre, float outer, float inner, int points, float rotation) {
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        const float angle = rotation - kPi / 2.0f + float(i) * kPi / float(points);
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back(centre + r * Vec2(std::cos(angle), std::sin(angle)));
    }
    return Polygon(std::move(corners));
}

Shape Arc(Vec2 centre, float radius, float width, float from, float to) {
    const float mid = (from + to) * 0.5f, half = std::abs(to - from) * 0.5f;
    const Vec2 a = centre + radius * Vec2(std::cos(from), std::sin(from));
    const Vec2 b = centre + radius * Vec2(std::cos(to), std::sin(to));
    return [=](Vec2 p) {
        const Vec2 q = p - centre;
        float angle = std::atan2(q.y, q.x) - mid;
        // Brings the angle to within half a turn of mid. For an arc from 200 to 330 degrees, a
        // point at 330 reads as -30; less the mid of 265 that is -295, which becomes 65, just the
        // half span.
        angle = std::remainder(angle, kTau);
        if (std::abs(angle) <= half) return std::abs(glm::length(q) - radius) - width * 0.5f;
        return std::min(glm::length(p - a), glm::length(p - b)) - width * 0.5f;
    };
}

Shape Union(Shape a, Shape b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}

Shape Union(std::vector<Shape> shapes) {
    assert(!shapes.empty());
    return [shapes = std::move(shapes)](Vec2 p) {
        float d = std::numeric_limits<float>::max();
        for (const auto& s : shapes)
            d = std::min(d, s(p));
        return d;
    };
}

Shape SmoothUnion(Shape a, Shape b, float radius) {
    return [=](Vec2 p) {
        const float da = a(p), db = b(p);
        // The radius must not be 0. Where both distances are equal, h is 0.5 and the result drops
        // by a quarter of the radius, 3.5 for 14.
        const float h = Clamp01(0.5f + 0.5f * (db - da) / radius);
        return Mix(db, da, h) - radius * h * (1.0f - h);
    };
}

Shape Subtract(Shape a, Shape cut) {
    return [=](Vec2 p) { return std::max(a(p), -cut(p)); };
}

Shape Intersect(Shape a, Shape b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

Shape Grow(Shape s, float by) {
    return [=](Vec2 p) { return s(p) - by; };
}

Shape Outline(Shape s, float width) {
    return [=](Vec2 p) { return std::abs(s(p)) - width * 0.5f; };
}

Shape Translate(Shape s, Vec2 by) {
    return [=](Vec2 p) { return s(p - by); };
}

Shape RotateAbout(Shape s, Vec2 pivot, float radians) {
    return [=](Vec2 p) { return s(pivot + Rotate(p - pivot, -radians)); };
}

Shape ScaleAbout(Shape s, Vec2 pivot, float factor) {
    // The last multiplication puts the distance back into pixels; the factor must be above 0.
    return [=](Vec2 p) { return s(pivot + (p - pivot) / factor) * factor; };
}

}  // namespace artgen
