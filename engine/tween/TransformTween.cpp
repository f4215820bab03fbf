/*
 * Drives one vector of a transform, picked by the channel. Startup stores the current value
 * through Read, and Render sends the blended value through Write; both switch on the same channel,
 * so a new channel needs a case in each.
 */
#include "engine/tween/TransformTween.h"

#include "engine/tween/Interpolate.h"

namespace engine {

// The start equals the end until Startup runs, so StartValue is meaningful only once the tween has
// started.
TransformTween::TransformTween(Transform& transform, TransformChannel channel, Vector3 end,
                               float duration)
    : Tween(duration), m_transform(transform), m_channel(channel), m_start(end), m_end(end) {
    SetTarget(&transform);
}

void TransformTween::Startup() {
    if (Transform* transform = m_transform.Get()) m_start = Read(*transform);
}

void TransformTween::Render(double elapsed) {
    Transform* transform = m_transform.Get();
    if (!transform) return;
    // The last step writes m_end itself, since start + (end - start) can differ from it by
    // rounding.
    Write(*transform, AtEnd(elapsed) ? m_end : Interpolate(m_start, m_end, EasedProgress(elapsed)));
}

Vector3 TransformTween::Read(const Transform& transform) const {
    switch (m_channel) {
        case TransformChannel::Position:
            return transform.Position();
        case TransformChannel::LocalPosition:
            return transform.LocalPosition();
        case TransformChannel::LocalScale:
            return transform.LocalScale();
    }
    // Reached only when m_channel holds none of the listed values.
    return transform.LocalPosition();
}

void TransformTween::Write(Transform& transform, Vector3 value) const {
    switch (m_channel) {
        case TransformChannel::Position:
            transform.SetPosition(value);
            return;
        case TransformChannel::LocalPosition:
            transform.SetLocalPosition(value);
            return;
        case TransformChannel::LocalScale:
            transform.SetLocalScale(value);
            return;
    }
}

}  // namespace engine
