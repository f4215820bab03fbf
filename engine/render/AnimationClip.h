// A short animation: tracks of keyframes that move, turn, scale, show or hide the animated
// object and its descendants.
//
// Each track names its target by a path of child names below the animated object ("" is the
// object itself, "Planks/Left" a grandchild) and one property. Keys are (time in seconds, value)
// in increasing time; between keys values are interpolated linearly (rotations as Euler angles
// in degrees, so a key may turn past 180°), before the first key and after the last the nearest
// key holds. Active tracks are steps: the object is active while the latest key's x is non-zero.
//
//     AnimationClip open{"Open", {
//         {"Plank", AnimatedProperty::LocalEulerAngles, {{0.0f, {0, 0, 0}}, {0.4f, {0, 0, 90}}}},
//         {"Plank/Glow", AnimatedProperty::Active, {{0.0f, {1, 0, 0}}, {0.4f, {0, 0, 0}}}},
//     }};
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Transform;

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale, Active };

struct Keyframe {
    float time = 0.0f;
    Vector3 value{0.0f};
};

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<Keyframe> keys;

    // The track's value at `time` seconds into the clip.
    Vector3 Sample(float time) const;
    // Writes the value at `time` into the target.
    void Apply(Transform& target, float time) const;
};

struct AnimationClip {
    std::string name;
    std::vector<AnimationTrack> tracks;
    bool loop = false;

    // The time of the latest key of any track.
    float Length() const;
};

}  // namespace engine
