#include "engine/physics/ClosestColliderRay.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

ClosestColliderRay::ClosestColliderRay(Vector3 from, Vector3 to, std::uint32_t layerMask,
                                       bool hitTriggers)
    : m_from(from), m_to(to), m_layerMask(layerMask), m_hitTriggers(hitTriggers) {}

bool ClosestColliderRay::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    return body && body->Live();
}

bool ClosestColliderRay::Accepts(const Collider& collider) const {
    if (!collider.IsAlive() || !collider.m_tracked) return false;
    if (collider.IsTrigger() && !m_hitTriggers) return false;
    const int layer = collider.GetGameObject().layer;
    return layer >= 0 && layer < 32 && (m_layerMask & (1u << layer)) != 0;
}

btScalar ClosestColliderRay::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                             bool normalInWorldSpace) {
    const auto* body = static_cast<const PhysicsBody*>(result.m_collisionObject->getUserPointer());
    // For a compound, Bullet reports the child it hit as the "triangle" index.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = body ? body->ColliderAt(child) : nullptr;
    if (!collider || !Accepts(*collider)) return m_closestHitFraction;
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    const btVector3 normal =
        normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    m_hit.normal = glm::normalize(FromBullet(normal));
    m_hit.point = m_from + (m_to - m_from) * result.m_hitFraction;
    m_hit.collider = collider;
    return m_closestHitFraction;
}

}  // namespace engine
