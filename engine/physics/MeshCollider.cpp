#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"

namespace engine {
namespace {

// The hull's surface lies a margin outside its points; keep that small against its size.
float MarginFor(const btConvexHullShape& hull, float margin) {
    btVector3 min;
    btVector3 max;
    hull.getAabb(btTransform::getIdentity(), min, max);
    const btVector3 half = (max - min) * 0.5f;
    return std::min(margin, 0.1f * std::min({half.x(), half.y(), half.z()}));
}

}  // namespace

void MeshCollider::SetPoints(std::vector<Vector3> points, std::string sourceName) {
    m_points = std::move(points);
    m_meshName = std::move(sourceName);
    Changed();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(float margin) const {
    if (m_points.size() < 4) {
        Log::Error("Physics: MeshCollider on " + GetGameObject().name + " has no mesh with " +
                   "at least 4 vertices" + (m_meshName.empty() ? "" : " (" + m_meshName + ")"));
        return nullptr;
    }
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& p : m_points)
        hull->addPoint(ToBullet(p), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    // Faces let Bullet clip polyhedra against each other: flat, stable contacts, like boxes.
    hull->initializePolyhedralFeatures();
    hull->setMargin(MarginFor(*hull, margin));
    return hull;
}

void MeshCollider::ScaleShape(btCollisionShape& shape, Vector3 scale, float margin) const {
    auto& hull = static_cast<btConvexHullShape&>(shape);
    hull.setLocalScaling(ToBullet(scale));
    hull.setMargin(MarginFor(hull, margin));
    // The faces are kept at the scale they were made for.
    hull.initializePolyhedralFeatures();
}

}  // namespace engine
