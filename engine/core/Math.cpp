/*
 * Converts rotations between Euler angles and quaternions, and colours between floats, bytes and
 * HTML text. Angles are degrees at the interface and radians inside. The two Euler functions are a
 * pair built on the same rotation order, so a change to one needs the matching change in the
 * other.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quaternion AngleAxis(float degrees, Vector3 axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quaternion QuaternionFromEuler(Vector3 degrees) {
    const Quaternion qx = glm::angleAxis(degrees.x * kDeg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(degrees.y * kDeg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(degrees.z * kDeg2Rad, Vector3(0, 0, 1));
    // The rightmost factor acts first. The matrix elements picked in EulerFromQuaternion hold for
    // this product only.
    return qy * qx * qz;
}

static float WrapDegrees(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0.0f) w += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which this brings back to 0.
    // An ordinary -90 becomes 270 one step earlier.
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

Vector3 EulerFromQuaternion(Quaternion q) {
    // R = Ry * Rx * Rz; glm matrices are column-major, so element (row r, col c) is m[c][r].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float r12 = m[2][1];
    // r12 is -sin(x), so -0.5 gives 30 degrees. Rounding can push it just past 1, where asin would
    // return NaN without the clamp.
    const float x = std::asin(std::clamp(-r12, -1.0f, 1.0f));
    float y = 0.0f;
    float z = 0.0f;
    // Both atan2 calls use terms scaled by cos(x), which vanish as x nears 90 degrees either way.
    // The limit is reached at about 89.2 degrees.
    if (std::fabs(r12) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: z folds into y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(x * kRad2Deg), WrapDegrees(y * kRad2Deg), WrapDegrees(z * kRad2Deg)};
}

Color32 ToColor32(const Color& c) {
    auto to8 = [](float v) {
        // Rounds to nearest: 0.5 becomes 127.5 and then 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

// t is not clamped, so values outside 0 to 1 extrapolate.
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
    for (char c : text)
        if (HexDigit(c) < 0) return std::nullopt;
    auto channel = [&](std::size_t i) {
        // Times 17 doubles the digit: "a" is 10 and gives 170, the same as "aa".
        if (text.size() == 3) return static_cast<float>(HexDigit(text[i]) * 17) / 255.0f;
        return static_cast<float>(HexDigit(text[2 * i]) * 16 + HexDigit(text[2 * i + 1])) / 255.0f;
    };
    Color c{channel(0), channel(1), channel(2), 1.0f};
    if (text.size() == 8) c.a = channel(3);
    return c;
}

}  // namespace engine
