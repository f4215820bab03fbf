// A tween that turns a transform by Euler angles on top of the rotation it starts with. The
// angles are what is interpolated, not rotations, so 720 degrees about y spins twice: the
// lucky dial depends on it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

class RotateAddTween final : public Tween {
public:
    // At eased progress e the rotation is QuaternionFromEuler(delta * e) applied about the world
    // axes (before the start rotation) or, in Space::Self, about the transform's own axes (after
    // its start local rotation). Targets the transform: the tween dies with it.
    RotateAddTween(Transform& transform, Vector3 eulerDelta, float duration, Space space);

private:
    void Startup() override;
    void Render(double elapsed) override;

    Ref<Transform> m_transform;
    Vector3 m_delta;
    Space m_space;
    Quaternion m_start = IdentityRotation();
};

}  // namespace engine
