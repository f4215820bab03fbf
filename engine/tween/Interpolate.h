// The value types a tween can drive, and how each one moves between two values.
#pragma once

#include <concepts>

#include "engine/core/Math.h"

namespace engine {

template <class T>
concept Tweenable =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
    std::same_as<T, Vector4> || std::same_as<T, Color> || std::same_as<T, Quaternion>;

// `t` is an eased progress and may leave [0, 1] (Back, Elastic): the values overshoot with it.
inline float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
inline Vector4 Interpolate(Vector4 a, Vector4 b, float t) {
    return a + (b - a) * t;
}
inline Color Interpolate(const Color& a, const Color& b, float t) {
    return Lerp(a, b, t);
}
// Rotations turn the short way round, at an even angular speed.
inline Quaternion Interpolate(Quaternion a, Quaternion b, float t) {
    return glm::slerp(a, b, t);
}

}  // namespace engine
