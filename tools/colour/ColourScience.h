// Colour science for checking palettes: how a colour looks to a dichromat, and how far apart two
// colours look. Plain C++ with no dependency, so the palette tests and the art tools share it;
// the game never simulates vision while it runs, it only loads palettes made with this.
//
// Dichromacy is simulated after Machado, Oliveira and Fernandes, "A Physiologically-based Model
// for Simulation of Color Vision Deficiency" (IEEE TVCG 15(6), 2009), at severity 1.0. Their
// matrices operate on linearised sRGB: a colour is decoded from the sRGB transfer curve,
// multiplied, clipped to the gamut and encoded again. Colour difference is CIEDE2000 as written out
// by Sharma, Wu and Dalal, "The CIEDE2000 Color-Difference Formula: Implementation Notes,
// Supplementary Test Data, and Mathematical Observations" (Color Res. Appl. 30(1), 2005), with kL =
// kC = kH = 1, on CIELAB under D65 (the sRGB white).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace colour {

// An sRGB colour, each channel 0..1 (gamma-encoded, as stored in a file or a "#rrggbb" string).
struct Srgb {
    double r = 0.0, g = 0.0, b = 0.0;
    bool operator==(const Srgb&) const = default;
};

struct Lab {
    double L = 0.0, a = 0.0, b = 0.0;
};

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Vision, 4> kVisions{Vision::Normal, Vision::Protanopia,
                                                Vision::Deuteranopia, Vision::Tritanopia};

// "normal", "protanopia", "deuteranopia", "tritanopia".
const char* VisionName(Vision v);
std::optional<Vision> VisionFromName(std::string_view name);

// "#rrggbb" (or "rrggbb"), case-insensitive; nothing for anything else.
std::optional<Srgb> ParseHex(std::string_view text);
std::string ToHex(Srgb c);

double DecodeSrgb(double channel);  // to linear light
double EncodeSrgb(double linear);   // from linear light

// The Machado matrix of a vision at severity 1.0 (the identity for normal vision), row-major,
// applied to linear RGB.
const std::array<double, 9>& VisionMatrix(Vision v);
// How `c` looks in vision `v`, back in sRGB, clipped to the gamut.
Srgb Simulate(Srgb c, Vision v);

Lab ToLab(Srgb c);
double Ciede2000(const Lab& x, const Lab& y);
// CIEDE2000 between two colours as seen in vision `v`.
double DeltaE(Srgb x, Srgb y, Vision v);

// The closest pair of a palette in one vision: the smallest ΔE and the two indices.
struct Closest {
    double deltaE = 0.0;
    int first = -1, second = -1;
    // How many pairs lie below a bound the caller asks about.
    int pairsBelow = 0;
};
// Over every two entries of `palette`; pairsBelow counts pairs under `bound`. A palette of fewer
// than two colours has no pair (first and second stay -1).
Closest ClosestPair(const std::vector<Srgb>& palette, Vision v, double bound = 0.0);

}  // namespace colour
