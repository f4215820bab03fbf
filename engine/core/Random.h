// The one seedable random generator of the engine. Same seed, same sequence, on every machine.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A number in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A number in [0, 1].
    static float Value();
};

}  // namespace engine
