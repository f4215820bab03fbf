#include "engine/physics/OverlapCollector.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

OverlapCollector::OverlapCollector(const btCollisionObject& query, std::uint32_t layerMask,
                                   bool hitTriggers)
    : m_query(&query), m_filter{layerMask, hitTriggers} {}

bool OverlapCollector::needsCollision(btBroadphaseProxy* proxy) const {
    return proxy->m_clientObject != m_query && QueryFilter::Live(*proxy);
}

btScalar OverlapCollector::addSingleResult(btManifoldPoint& point,
                                           const btCollisionObjectWrapper* wrap0, int /*partId0*/,
                                           int /*index0*/, const btCollisionObjectWrapper* wrap1,
                                           int /*partId1*/, int /*index1*/) {
    // Bullet also reports pairs that are merely close (up to its contact threshold).
    if (point.getDistance() > 0.0f) return 0;
    const btCollisionObjectWrapper* other = wrap0->getCollisionObject() == m_query ? wrap1 : wrap0;
    const auto* body =
        static_cast<const PhysicsBody*>(other->getCollisionObject()->getUserPointer());
    // For a compound, the wrapper of the child that was touched carries its index.
    Collider* collider = body ? body->ColliderAt(other->m_index) : nullptr;
    if (!collider || !m_filter.Accepts(*collider)) return 0;
    if (std::find(m_colliders.begin(), m_colliders.end(), collider) == m_colliders.end())
        m_colliders.push_back(collider);
    return 0;
}

}  // namespace engine
