/*
 * Holds a sphere collider's radius, builds its Bullet shape and resizes that shape for a given
 * scale.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    // NaN compares false with everything, so the finite test catches it. A refused value leaves
    // the old radius in place.
    if (!std::isfinite(radius) || radius <= 0.0f) {
        Log::Error("Physics: a SphereCollider's radius must be positive");
        return;
    }
    m_radius = radius;
    Changed();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(float /*margin*/) const {
    // A sphere is all margin: Bullet uses its radius as the margin.
    return std::make_unique<btSphereShape>(m_radius);
}

void SphereCollider::ScaleShape(btCollisionShape& shape, Vector3 scale, float /*margin*/) const {
    // A radius of 0.5 under scale (1, 3, 2) becomes 1.5.
    static_cast<btSphereShape&>(shape).setUnscaledRadius(m_radius *
                                                         std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
