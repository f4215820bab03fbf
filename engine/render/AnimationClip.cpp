/*
 * Evaluates keyframe tracks and writes the result into a transform or its game object. Apply takes
 * its value from Sample, which alone decides between steps and blending, and Length tells from
 * which time on a clip no longer changes. Nothing is kept between calls, so times may be asked for
 * in any order.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Vector3 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return Vector3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key later than `time`. The two returns above guarantee that it exists and has a
    // key before it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (property == AnimatedProperty::Active) return a.value;
    const float span = b.time - a.time;
    // Keys at 0.2 and 0.6 sampled at 0.3 give f = 0.25.
    const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    return glm::mix(a.value, b.value, f);
}

void AnimationTrack::Apply(Transform& target, float time) const {
    if (keys.empty()) return;
    const Vector3 v = Sample(time);
    switch (property) {
        case AnimatedProperty::LocalPosition:
            target.SetLocalPosition(v);
            break;
        case AnimatedProperty::LocalEulerAngles:
            target.SetLocalEulerAngles(v);
            break;
        case AnimatedProperty::LocalScale:
            target.SetLocalScale(v);
            break;
        case AnimatedProperty::Active: {
            GameObject& go = target.GetGameObject();
            const bool active = v.x != 0.0f;
            // A pose may be applied every frame, so SetActive is called only on a change.
            if (go.ActiveSelf() != active) go.SetActive(active);
            break;
        }
    }
}

float AnimationClip::Length() const {
    float length = 0.0f;
    for (const auto& track : tracks) {
        if (!track.keys.empty()) length = std::max(length, track.keys.back().time);
    }
    return length;
}

}  // namespace engine
