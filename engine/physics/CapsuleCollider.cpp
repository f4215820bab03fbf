#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius <= 0.0f) {
        Log::Error("Physics: a CapsuleCollider's radius must be positive");
        return;
    }
    m_radius = radius;
    Changed();
}

void CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height) || height < 0.0f) {
        Log::Error("Physics: a CapsuleCollider's height must be zero or more");
        return;
    }
    m_height = height;
    Changed();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(float /*margin*/) const {
    // Bullet's capsule takes the length of its straight part; a height below two radii leaves
    // a sphere.
    return std::make_unique<btCapsuleShape>(m_radius, std::max(0.0f, m_height - 2.0f * m_radius));
}

void CapsuleCollider::ScaleShape(btCollisionShape& shape, Vector3 scale, float /*margin*/) const {
    // Bullet takes a Y capsule's radius from the X scale.
    const float round = std::max(scale.x, scale.z);
    shape.setLocalScaling(btVector3(round, scale.y, round));
}

}  // namespace engine
