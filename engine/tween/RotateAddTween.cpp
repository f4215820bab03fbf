/*
 * Turns a transform by scaling Euler angles and rebuilding the rotation from the one stored in
 * Startup, so rounding does not pile up from frame to frame.
 */
#include "engine/tween/RotateAddTween.h"

namespace engine {

RotateAddTween::RotateAddTween(Transform& transform, Vector3 eulerDelta, float duration,
                               Space space)
    : Tween(duration), m_transform(transform), m_delta(eulerDelta), m_space(space) {
    SetTarget(&transform);
}

void RotateAddTween::Startup() {
    Transform* transform = m_transform.Get();
    if (!transform) return;
    m_start = m_space == Space::World ? transform->Rotation() : transform->LocalRotation();
}

void RotateAddTween::Render(double elapsed) {
    Transform* transform = m_transform.Get();
    if (!transform) return;
    // Scaling the angles before they become a quaternion keeps whole turns: 720 degrees at eased
    // progress 0.25 gives 180.
    const Vector3 angles = AtEnd(elapsed) ? m_delta : m_delta * EasedProgress(elapsed);
    const Quaternion turn = QuaternionFromEuler(angles);
    if (m_space == Space::World)
        transform->SetRotation(turn * m_start);
    else
        transform->SetLocalRotation(m_start * turn);
}

}  // namespace engine
