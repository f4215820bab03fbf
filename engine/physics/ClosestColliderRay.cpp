/*
 * Finds the collider behind each hit Bullet reports along a ray and keeps it if the query accepts
 * it and it is nearer than the last one kept. The closest fraction so far lives in Bullet's base
 * class and starts at 1, the ray's end.
 */
#include "engine/physics/ClosestColliderRay.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

ClosestColliderRay::ClosestColliderRay(Vector3 from, Vector3 to, std::uint32_t layerMask,
                                       bool hitTriggers)
    : m_from(from), m_to(to), m_filter{layerMask, hitTriggers} {}

// Layers and triggers wait for addSingleResult, since one body can hold several colliders.
bool ClosestColliderRay::needsCollision(btBroadphaseProxy* proxy) const {
    return QueryFilter::Live(*proxy);
}

btScalar ClosestColliderRay::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                             bool normalInWorldSpace) {
    const auto* body = static_cast<const PhysicsBody*>(result.m_collisionObject->getUserPointer());
    // For a compound, Bullet reports the child it hit as the "triangle" index.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = body ? body->ColliderAt(child) : nullptr;
    // Returning the unchanged fraction leaves the ray its length, so colliders behind a refused
    // one can still be hit.
    if (!collider || !m_filter.Accepts(*collider)) return m_closestHitFraction;
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    const btVector3 normal =
        normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    m_hit.normal = glm::normalize(FromBullet(normal));
    // A fraction of 0.25 on a ray from y 10 to y 2 gives y 8.
    m_hit.point = m_from + (m_to - m_from) * result.m_hitFraction;
    m_hit.collider = collider;
    return m_closestHitFraction;
}

}  // namespace engine
