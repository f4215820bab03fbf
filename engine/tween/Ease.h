// Easing curves: how a tween's progress maps to its value's progress.
#pragma once

namespace engine {

// The usual curves of game tweening. Every tween eases with OutQuad unless told otherwise: a
// quick start that settles gently reads well for cubes landing and panels sliding.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress at t in [0, 1] (clamped). Exactly 0 at t = 0 and exactly 1 at t = 1, so a
// tween lands on its end value; Back and Elastic overshoot in between.
float Evaluate(Ease ease, float t);

}  // namespace engine
