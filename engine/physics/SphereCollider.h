// A sphere of `Radius`, centred on Center(). Under a non-uniform scale it stays a sphere, sized
// by the largest axis.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float Radius() const { return m_radius; }
    // Positive; anything else is refused with a log line.
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(float margin) const override;
    void ScaleShape(btCollisionShape& shape, Vector3 scale, float margin) const override;
    bool IsRound() const override { return true; }

private:
    float m_radius = 0.5f;
};

}  // namespace engine
