// A capsule along the local Y axis: `Height` from end to end (at least two radii), centred on
// Center(). Its radius scales with the larger of the X and Z scales, its height with Y.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    void SetHeight(float height);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(float margin) const override;
    void ScaleShape(btCollisionShape& shape, Vector3 scale, float margin) const override;
    bool IsRound() const override { return true; }

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
};

}  // namespace engine
