/*
 * Decides what a physics query may report: a collider is judged by its component's state and
 * layer, a broadphase proxy by the body behind its user pointer.
 */
#include "engine/physics/QueryFilter.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

bool QueryFilter::Accepts(const Collider& collider) const {
    if (!collider.IsAlive() || !collider.m_tracked) return false;
    if (collider.IsTrigger() && !hitTriggers) return false;
    const int layer = collider.GetGameObject().Layer();
    // The range test comes first because shifting by a negative count or by 32 is undefined; layer
    // 3 tests mask value 8.
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

bool QueryFilter::Live(const btBroadphaseProxy& proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    return body && body->Live();
}

}  // namespace engine
