// The engine's vector, rotation and colour names over GLM.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

// Rotation from Euler angles in degrees, applied about z, then x, then y (the usual order of
// game engines with y up), so saved angles read back to the same rotation.
Quaternion QuaternionFromEuler(Vector3 degrees);
// Euler angles in degrees, each in [0, 360), of a rotation made by QuaternionFromEuler.
Vector3 EulerFromQuaternion(Quaternion q);
// Rotation of `degrees` about `axis` (any length but zero).
Quaternion AngleAxis(float degrees, Vector3 axis);

inline Quaternion IdentityRotation() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Colour with float channels in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    friend bool operator==(const Color&, const Color&) = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// Colour with 8-bit channels, as vertex colours are stored.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

Color32 ToColor32(const Color& c);
Color Lerp(const Color& a, const Color& b, float t);

// Parses "#rgb", "#rrggbb" or "#rrggbbaa" (case-insensitive); nothing for any other text.
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace engine
