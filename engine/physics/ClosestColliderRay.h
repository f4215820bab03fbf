// Bullet ray callback keeping the closest hit on a collider that the query accepts: its layer
// in the mask, triggers only when asked, and only colliders that still take part (one
// deactivated by a callback this step is still in Bullet until the step's end).
#pragma once

#include <cstdint>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/RaycastHit.h"

namespace engine {

class ClosestColliderRay : public btCollisionWorld::RayResultCallback {
public:
    ClosestColliderRay(Vector3 from, Vector3 to, std::uint32_t layerMask, bool hitTriggers);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override;

    bool Found() const { return m_hit.collider != nullptr; }
    const RaycastHit& Hit() const { return m_hit; }

private:
    bool Accepts(const Collider& collider) const;

    Vector3 m_from;
    Vector3 m_to;
    std::uint32_t m_layerMask;
    bool m_hitTriggers;
    RaycastHit m_hit;
};

}  // namespace engine
