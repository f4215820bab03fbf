// Bullet ray callback keeping the closest hit on a collider that the query accepts.
#pragma once

#include <cstdint>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/QueryFilter.h"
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
    Vector3 m_from;
    Vector3 m_to;
    QueryFilter m_filter;
    RaycastHit m_hit;
};

}  // namespace engine
