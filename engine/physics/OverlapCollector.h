// Bullet contact callback gathering the colliders that a query shape overlaps or touches and
// that the query accepts, each once.
#pragma once

#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/QueryFilter.h"

namespace engine {

class Collider;

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject& query, std::uint32_t layerMask, bool hitTriggers);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0,
                             int partId0, int index0, const btCollisionObjectWrapper* wrap1,
                             int partId1, int index1) override;

    // In the order Bullet found them.
    const std::vector<Collider*>& Colliders() const { return m_colliders; }

private:
    const btCollisionObject* m_query;
    QueryFilter m_filter;
    std::vector<Collider*> m_colliders;
};

}  // namespace engine
