// Vector names and the few scalar helpers every generator uses.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

namespace artgen {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kTau = 2.0f * kPi;

inline float Radians(float degrees) {
    return degrees * (kPi / 180.0f);
}
inline float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}
inline float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// Hermite step from 0 at `edge0` to 1 at `edge1`; the edges may be given in either order.
inline float Smoothstep(float edge0, float edge1, float x) {
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// Rotates `p` by `radians` counter-clockwise in a y-up frame (clockwise on a y-down picture).
inline Vec2 Rotate(Vec2 p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace artgen
