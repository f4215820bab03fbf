/*
 * Reads the world rotation when the tween starts, then writes a blend from it to the fixed end,
 * and the exact end value on the last step.
 */
#include "engine/tween/RotateTween.h"

#include "engine/tween/Interpolate.h"

namespace engine {

// m_start holds the end value only until Startup replaces it.
RotateTween::RotateTween(Transform& transform, Quaternion end, float duration)
    : Tween(duration), m_transform(transform), m_start(end), m_end(end) {
    SetTarget(&transform);
}

void RotateTween::Startup() {
    if (Transform* transform = m_transform.Get()) m_start = transform->Rotation();
}

void RotateTween::Render(double elapsed) {
    Transform* transform = m_transform.Get();
    if (!transform) return;
    transform->SetRotation(AtEnd(elapsed) ? m_end
                                          : Interpolate(m_start, m_end, EasedProgress(elapsed)));
}

}  // namespace engine
