// The physics world of the running engine, as game code reaches it: gravity, the layer
// collision matrix and queries. Without a physics world, setters and queries log a line and do
// nothing (queries find nothing).
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsWorld;

class Physics {
public:
    // A run of queries over a world that does not change between them (a scan of many rays,
    // say): the world is brought up to date with code's moves once, at the first query, not
    // at every one. Code inside must not move, add or remove bodies. Lives on the stack.
    class QueryBatch {
    public:
        QueryBatch();
        ~QueryBatch();
        QueryBatch(const QueryBatch&) = delete;
        QueryBatch& operator=(const QueryBatch&) = delete;

    private:
        PhysicsWorld* m_world;
    };

    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);

    // Colliders on these two layers pass through each other (and never report contacts).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The closest collider on a layer in `layerMask` along the ray, within `maxDistance`.
    // Sees bodies moved or added by code earlier in the frame. A ray starting inside a
    // collider does not hit that collider.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The colliders on a layer in `layerMask` that the sphere overlaps or touches, each once;
    // a radius of 0 asks which colliders contain a point. Sees bodies moved or added by code
    // earlier in the frame.
    static std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, std::uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same for a box of these half extents, turned by `rotation`.
    static std::vector<Collider*> OverlapBox(
        Vector3 center, Vector3 halfExtents, Quaternion rotation = IdentityRotation(),
        std::uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
