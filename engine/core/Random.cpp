/*
 * Turns raw 32-bit draws from one shared Mersenne Twister into integers and floats by plain
 * arithmetic.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937 g_generator(1u);
}

void Random::InitState(std::uint32_t seed) {
    g_generator.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Multiply-shift keeps the mapping identical across standard libraries, unlike
    // std::uniform_int_distribution.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // The high half of draw times span is the offset: with span 6, draw 0x80000000 gives 3 and the
    // largest draw gives 5.
    const std::uint64_t pick = (static_cast<std::uint64_t>(g_generator()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(pick));
}

float Random::Value() {
    // The top 24 bits fit a float exactly.
    return static_cast<float>(g_generator() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
