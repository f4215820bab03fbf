// A 2D polygon on a scene object: its points are in the object's local space (x, y), shifted by
// an offset. It answers whether a world point lies inside, following the object's world pose
// and scale in x and y. UI hit tests (precise images) and 2D touch areas use it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PolygonCollider2D : public Component {
public:
    const std::vector<Vector2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vector2> points) { m_points = std::move(points); }
    Vector2 Offset() const { return m_offset; }
    void SetOffset(Vector2 offset) { m_offset = offset; }

    // Whether `worldPoint` (x, y) is inside the polygon (even-odd rule; points on an edge may
    // fall either side). A polygon of fewer than three points, or a transform that flattens
    // x or y, contains nothing.
    bool OverlapPoint(Vector2 worldPoint) const;

    // The same test on a point already in the collider's local space.
    bool ContainsLocalPoint(Vector2 localPoint) const;

private:
    std::vector<Vector2> m_points;
    Vector2 m_offset{0.0f};
};

}  // namespace engine
