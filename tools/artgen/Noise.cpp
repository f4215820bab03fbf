/*
 * Derives noise from integer hashing alone: ValueNoise blends Hash values at lattice corners, Fbm
 * layers ValueNoise, and Scatter hashes a running counter.
 */
#include "tools/artgen/Noise.h"

namespace artgen {

namespace {

std::uint32_t Mix32(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

}  // namespace

float Hash(int x, int y, std::uint32_t seed) {
    const std::uint32_t h = Mix32(std::uint32_t(x) * 0x9e3779b1U ^ Mix32(std::uint32_t(y) ^ seed));
    // Keeps the top 24 bits, which a float holds exactly, so the largest result stays just below
    // 1.
    return float(h >> 8) / float(1U << 24);
}

float ValueNoise(Vec2 p, std::uint32_t seed) {
    const Vec2 cell = glm::floor(p);
    // Floor keeps this in [0, 1) for negative points too: -0.25 lies in cell -1 at 0.75.
    const Vec2 f = p - cell;
    const Vec2 u = f * f * (Vec2(3.0f) - 2.0f * f);
    const int x = int(cell.x), y = int(cell.y);
    const float a = Hash(x, y, seed), b = Hash(x + 1, y, seed);
    const float c = Hash(x, y + 1, seed), d = Hash(x + 1, y + 1, seed);
    return Mix(Mix(a, b, u.x), Mix(c, d, u.x), u.y);
}

float Fbm(Vec2 p, std::uint32_t seed, int octaves) {
    float sum = 0.0f, amplitude = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * ValueNoise(p, seed + std::uint32_t(i) * 101U);
        total += amplitude;
        p *= 2.03f;
        amplitude *= 0.5f;
    }
    // Four octaves total 0.9375; dividing by it restores the full range. Needs at least one
    // octave.
    return sum / total;
}

float Scatter::Next() {
    return Hash(m_counter++, 7, m_seed);
}

}  // namespace artgen
