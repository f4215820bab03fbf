// A box of `Size` (scaled by the object), centred on Center().
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 Size() const { return m_size; }
    // Each axis must be positive; anything else is refused with a log line.
    void SetSize(Vector3 size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(float margin) const override;
    void ScaleShape(btCollisionShape& shape, Vector3 scale, float margin) const override;

private:
    Vector3 m_size{1.0f};
};

}  // namespace engine
