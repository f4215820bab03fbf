/*
 * Converts colours between hex text, sRGB, linear light and CIELAB, and measures how far apart
 * they look. DeltaE and ClosestPair share one path: Simulate applies a vision's matrix in linear
 * light, ToLab converts the result, and Ciede2000 compares two Lab values. Nothing is kept between
 * calls except constant tables.
 */
#include "tools/colour/ColourScience.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace colour {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A cube root, with a straight line near zero where the root would be too steep; the two pieces
// meet at t = (6/29)^3. At t = 0 it gives 4/29, which makes L in ToLab 116 * 4/29 - 16 = 0 for
// black.
double LabCurve(double t) {
    constexpr double kDelta = 6.0 / 29.0;
    return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3.0 * kDelta * kDelta) + 4.0 / 29.0;
}

// Hue angle in degrees, 0..360; 0 for a neutral (a = b = 0), as the formula's notes ask.
double HueDegrees(double b, double a) {
    if (a == 0.0 && b == 0.0) return 0.0;
    const double h = std::atan2(b, a) / kDeg;
    // atan2 answers in -180..180, so -90 becomes 270.
    return h < 0.0 ? h + 360.0 : h;
}

}  // namespace

const char* VisionName(Vision v) {
    switch (v) {
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
        case Vision::Normal:
            break;
    }
    return "normal";
}

// The match is exact and case-sensitive, against the same strings VisionName returns.
std::optional<Vision> VisionFromName(std::string_view name) {
    for (Vision v : kVisions)
        if (name == VisionName(v)) return v;
    return std::nullopt;
}

std::optional<Srgb> ParseHex(std::string_view text) {
    // Only one leading '#' is dropped; a second one leaves seven characters and fails the length
    // check.
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    double channels[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "#ff8000" gives 1.0, 128/255 (about 0.502) and 0.0.
        channels[i] = (hi * 16 + lo) / 255.0;
    }
    return Srgb{channels[0], channels[1], channels[2]};
}

std::string ToHex(Srgb c) {
    auto byte = [](double v) {
        // Clamping keeps each channel within two hex digits, so the text fits its 8 bytes with the
        // terminator. 0.5 becomes 127.5, rounds to 128 and prints as 80.
        return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

double DecodeSrgb(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double EncodeSrgb(double l) {
    // This clamp is also what clips Simulate's result to the gamut; DecodeSrgb has no such limit.
    l = std::clamp(l, 0.0, 1.0);
    return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
}

// Each row sums to 1 within rounding, so white and greys keep their look in every vision. The
// tables are static, so the returned reference stays valid.
const std::array<double, 9>& VisionMatrix(Vision v) {
    // Machado, Oliveira and Fernandes 2009, severity 1.0; rows give linear R, G, B out.
    static const std::array<double, 9> kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    static const std::array<double, 9> kProtanopia{0.152286,  1.052583,  -0.204868,
                                                   0.114503,  0.786281,  0.099216,
                                                   -0.003882, -0.048116, 1.051998};
    static const std::array<double, 9> kDeuteranopia{
        0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940, 0.968881};
    static const std::array<double, 9> kTritanopia{1.255528,  -0.076749, -0.178779,
                                                   -0.078411, 0.930809,  0.147602,
                                                   0.004733,  0.691367,  0.303900};
    switch (v) {
        case Vision::Protanopia:
            return kProtanopia;
        case Vision::Deuteranopia:
            return kDeuteranopia;
        case Vision::Tritanopia:
            return kTritanopia;
        case Vision::Normal:
            break;
    }
    return kIdentity;
}

Srgb Simulate(Srgb c, Vision v) {
    // Normal vision skips the round trip, so the colour comes back bit for bit and unclipped.
    if (v == Vision::Normal) return c;
    const std::array<double, 9>& m = VisionMatrix(v);
    // Pure red under protanopia becomes linear (0.152286, 0.114503, -0.003882), and the negative
    // blue is then clipped to 0.
    const double in[3] = {DecodeSrgb(c.r), DecodeSrgb(c.g), DecodeSrgb(c.b)};
    double out[3];
    for (int row = 0; row < 3; ++row)
        out[row] = m[3 * row] * in[0] + m[3 * row + 1] * in[1] + m[3 * row + 2] * in[2];
    // The matrices can leave the gamut by a little; a display shows the clipped colour.
    return {EncodeSrgb(out[0]), EncodeSrgb(out[1]), EncodeSrgb(out[2])};
}

Lab ToLab(Srgb c) {
    const double r = DecodeSrgb(c.r), g = DecodeSrgb(c.g), b = DecodeSrgb(c.b);
    // sRGB to XYZ (IEC 61966-2-1), relative to the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    // This row already sums to 1, so Y needs no division by the white. With X and Z divided by
    // theirs, white gives 1, 1, 1 and so L = 100 with a and b near 0.
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// Swapping x and y gives the same distance: all three differences change sign together, and they
// enter only as squares or as the product tc * th.
double Ciede2000(const Lab& x, const Lab& y) {
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Stretches the a axis for dull colours: g is 0.5 when both are neutral, about 0.15 at a mean
    // chroma of 25, and nears 0 for vivid ones.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * x.a, a2 = (1.0 + g) * y.a;
    const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
    const double hp1 = HueDegrees(x.b, a1), hp2 = HueDegrees(y.b, a2);

    const double dL = y.L - x.L;
    const double dC = cp2 - cp1;
    double dh = 0.0;
    // A neutral colour has no hue, so the hue difference stays 0. Otherwise it takes the short way
    // round the circle: from 350 to 10 is -340, corrected to +20.
    if (cp1 * cp2 != 0.0) {
        dh = hp2 - hp1;
        if (dh > 180.0) dh -= 360.0;
        if (dh < -180.0) dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(dh / 2.0 * kDeg);

    const double lMean = (x.L + y.L) / 2.0;
    const double cpMean = (cp1 + cp2) / 2.0;
    // With a neutral colour, whose hue counts as 0, the plain sum is the other colour's hue, so it
    // isn't halved.
    double hMean = hp1 + hp2;
    if (cp1 * cp2 != 0.0) {
        if (std::abs(hp1 - hp2) <= 180.0)
            hMean = (hp1 + hp2) / 2.0;
        else
            hMean = (hp1 + hp2 < 360.0 ? hp1 + hp2 + 360.0 : hp1 + hp2 - 360.0) / 2.0;
    }
    const double t =
        1.0 - 0.17 * std::cos((hMean - 30.0) * kDeg) + 0.24 * std::cos(2.0 * hMean * kDeg) +
        0.32 * std::cos((3.0 * hMean + 6.0) * kDeg) - 0.20 * std::cos((4.0 * hMean - 63.0) * kDeg);
    // The rotation term below matters mainly for blues: dTheta peaks at 30 for a mean hue of 275
    // and fades quickly on either side.
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rc = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
    const double l50 = (lMean - 50.0) * (lMean - 50.0);
    // Lightness differences count in full at a mean L of 50 and less towards the ends: at 100 the
    // divisor is about 1.75.
    const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sc = 1.0 + 0.045 * cpMean;
    const double sh = 1.0 + 0.015 * cpMean * t;
    const double rt = -std::sin(2.0 * dTheta * kDeg) * rc;
    const double tl = dL / sl, tc = dC / sc, th = dH / sh;
    return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

double DeltaE(Srgb x, Srgb y, Vision v) {
    return Ciede2000(ToLab(Simulate(x, v)), ToLab(Simulate(y, v)));
}

Closest ClosestPair(const std::vector<Srgb>& palette, Vision v, double bound) {
    std::vector<Lab> seen;
    seen.reserve(palette.size());
    // Each colour is converted once here, not again for each pair it belongs to.
    for (const Srgb& c : palette)
        seen.push_back(ToLab(Simulate(c, v)));
    Closest closest;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            const double d = Ciede2000(seen[i], seen[j]);
            // Counted before the skip below, so pairs that aren't the closest count too. The test
            // is strict, so the default bound of 0 counts none, not even duplicates.
            if (d < bound) ++closest.pairsBelow;
            // deltaE starts at 0, so the first pair has to be taken whatever its distance. On a
            // tie the earlier pair stays.
            if (closest.first >= 0 && d >= closest.deltaE) continue;
            closest.deltaE = d;
            closest.first = static_cast<int>(i);
            closest.second = static_cast<int>(j);
        }
    }
    return closest;
}

}  // namespace colour
