// A tween of a transform's world rotation to an absolute one, the short way round.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

class RotateTween final : public Tween {
public:
    // Targets the transform: the tween dies with it.
    RotateTween(Transform& transform, Quaternion end, float duration);

private:
    void Startup() override;
    void Render(double elapsed) override;

    Ref<Transform> m_transform;
    Quaternion m_start;
    Quaternion m_end;
};

}  // namespace engine
