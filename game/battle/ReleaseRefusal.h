// What the player sees when the held body refuses its release: the bodies of another number it
// touches blink, so the reason is on the board where the player looks.
#pragma once

#include <vector>

#include "game/battle/Cube.h"

namespace game {

class ReleaseRefusal {
public:
    static constexpr float kBlinkSeconds = 0.12f;
    static constexpr int kBlinks = 2;
    // The whole flash, after which the body wears its own colour again.
    static constexpr float Seconds() { return kBlinkSeconds * 2.0f * kBlinks; }

    // The colour a body blinks to: red, or white on a body that is red already.
    static engine::Color FlashColour(engine::Color own);
    // Blinks the body's colour (holds it, with reduced motion) and leaves it in the colour of its
    // number.
    static void Flash(Cube& body);
};

}  // namespace game
