// Decides which Bullet bodies may touch at all: the layer collision matrix, and the rules of
// who reacts to whom (scenery never meets scenery; solid pairs need a moving body; a trigger
// needs a Rigidbody on one side; the parts of one Rigidbody never meet each other).
#pragma once

#include <array>
#include <cstdint>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "engine/core/Layers.h"

namespace engine {

class PhysicsBody;

class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
    bool MayTouch(const PhysicsBody& a, const PhysicsBody& b) const;

    void SetIgnored(int layerA, int layerB, bool ignore);
    bool Ignored(int layerA, int layerB) const;
    static bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::kCount; }

private:
    std::array<std::uint32_t, LayerMask::kCount> m_ignored{};
};

}  // namespace engine
