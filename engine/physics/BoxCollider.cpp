#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"

namespace engine {
namespace {

bool Positive(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && v.x > 0 && v.y > 0 &&
           v.z > 0;
}

// Bullet rounds a box's edges by its margin, inside the box; a margin above a fifth of the
// smallest half-extent would eat small boxes.
float MarginFor(Vector3 halfExtents, float margin) {
    const float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    return std::min(margin, 0.2f * smallest);
}

}  // namespace

void BoxCollider::SetSize(Vector3 size) {
    if (!Positive(size)) {
        Log::Error("Physics: a BoxCollider's size must be positive on every axis");
        return;
    }
    m_size = size;
    Changed();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(float margin) const {
    const Vector3 half = m_size * 0.5f;
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    box->setMargin(MarginFor(half, margin));
    return box;
}

void BoxCollider::ScaleShape(btCollisionShape& shape, Vector3 scale, float margin) const {
    // Scaling keeps the outer size; the margin is then shrunk to fit, which keeps it too.
    shape.setLocalScaling(ToBullet(scale));
    shape.setMargin(MarginFor(m_size * 0.5f * scale, margin));
}

}  // namespace engine
