/*
 * Parses hex colours and derives new ones by mixing channels.
 */
#include "tools/artgen/Color.h"

#include <cassert>

namespace artgen {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    assert(false && "not a hex digit");
    return 0;
}

float Channel(std::string_view hex, int index) {
    // Skips the '#': in "#ff8000" index 1 reads "80", which is 128 / 255, about 0.502.
    return float(HexDigit(hex[1 + 2 * index]) * 16 + HexDigit(hex[2 + 2 * index])) / 255.0f;
}

}  // namespace

Color Hex(std::string_view hex) {
    assert(hex.size() == 7 || hex.size() == 9);
    assert(hex[0] == '#');
    // Six digits mean fully opaque.
    const float alpha = hex.size() == 9 ? Channel(hex, 3) : 1.0f;
    return {Channel(hex, 0), Channel(hex, 1), Channel(hex, 2), alpha};
}

Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

Color Shade(Color c, float amount) {
    const Vec3 target = amount > 0.0f ? Vec3(1.0f) : Vec3(0.0f);
    // The sign picks the target and the size is the mixing weight: -0.25 takes a channel from 0.8
    // to 0.6.
    const Vec3 rgb = glm::mix(Vec3(c), target, std::abs(amount));
    return {rgb, c.a};
}

Color MixColor(Color a, Color b, float t) {
    return glm::mix(a, b, t);
}

}  // namespace artgen
