#include "engine/physics2d/PolygonCollider2D.h"

#include <cmath>
#include <cstddef>

#include "engine/core/Transform.h"

namespace engine {
namespace {

// The x, y part of the world matrix is an affine map of the plane; its inverse brings a world
// point back into the collider's space. Nothing when the map flattens the plane.
bool WorldToLocal2D(const Matrix4& m, Vector2 world, Vector2& local) {
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    const Vector2 p = world - Vector2(m[3][0], m[3][1]);
    local = Vector2((d * p.x - b * p.y) / det, (a * p.y - c * p.x) / det);
    return true;
}

}  // namespace

bool PolygonCollider2D::OverlapPoint(Vector2 worldPoint) const {
    Vector2 local;
    if (!WorldToLocal2D(GetTransform().LocalToWorld(), worldPoint, local)) return false;
    return ContainsLocalPoint(local);
}

bool PolygonCollider2D::ContainsLocalPoint(Vector2 p) const {
    const std::size_t n = m_points.size();
    if (n < 3) return false;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = m_points[i] + m_offset;
        const Vector2 b = m_points[j] + m_offset;
        // Count the edges that a ray from p towards +x crosses.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

}  // namespace engine
