// Repeatable pseudo-randomness: the same inputs give the same numbers on every run and machine.
#pragma once

#include <cstdint>

#include "tools/artgen/Math.h"

namespace artgen {

// Uniform in [0, 1) from integer coordinates and a seed.
float Hash(int x, int y, std::uint32_t seed);
// Smooth value noise in [0, 1], one feature per unit.
float ValueNoise(Vec2 p, std::uint32_t seed);
// A few octaves of value noise, in [0, 1].
float Fbm(Vec2 p, std::uint32_t seed, int octaves = 4);

// A small counter-based generator for scattering things.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : m_seed(seed) {}
    float Next();  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint32_t m_seed;
    int m_counter = 0;
};

}  // namespace artgen
