#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Overshoot of the Back curves: about 10% past the end.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Elastic: rings with a period of 0.3 of the tween, halving every tenth of it.
constexpr float kElasticPhase = 2.0f * kPi / 3.0f;

float Square(float x) {
    return x * x;
}
float Cube(float x) {
    return x * x * x;
}

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) return n * Square(t - 1.5f / d) + 0.75f;
    if (t < 2.5f / d) return n * Square(t - 2.25f / d) + 0.9375f;
    return n * Square(t - 2.625f / d) + 0.984375f;
}

float OutElastic(float t) {
    return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPhase) + 1.0f;
}

float InOutBack(float t) {
    if (t < 0.5f) return Square(2.0f * t) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut) / 2.0f;
    const float u = 2.0f * t - 2.0f;
    return (Square(u) * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
}

float Interior(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - Square(2.0f - 2.0f * t) / 2.0f;
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1.0f - Cube(1.0f - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * Cube(t) : 1.0f - Cube(2.0f - 2.0f * t) / 2.0f;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return (1.0f - std::cos(t * kPi)) / 2.0f;
        case Ease::InBack:
            return (kBack + 1.0f) * Cube(t) - kBack * t * t;
        case Ease::OutBack:
            return 1.0f + (kBack + 1.0f) * Cube(t - 1.0f) + kBack * Square(t - 1.0f);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::OutElastic:
            return OutElastic(t);
    }
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are pinned rather than computed: rounding in the curves must not leave a tween a
    // hair short of its end value.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Interior(ease, t);
}

}  // namespace engine
