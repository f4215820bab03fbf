// What a physics query (a ray, an overlap test) may report: colliders on a layer in the mask,
// triggers only when asked, and only colliders that still take part (one deactivated by a
// callback this step is still in Bullet until the step's end).
#pragma once

#include <cstdint>

struct btBroadphaseProxy;

namespace engine {

class Collider;

struct QueryFilter {
    std::uint32_t layerMask = 0xFFFFFFFFu;
    bool hitTriggers = true;

    bool Accepts(const Collider& collider) const;
    // The Bullet object behind a broadphase proxy stands for a body of the world that is live.
    static bool Live(const btBroadphaseProxy& proxy);
};

}  // namespace engine
