// The coin and the two prop balls as 128 × 128 pictures, for the art that shows them again
// (the dial's segments).
#pragma once

#include "tools/artgen/Canvas.h"

namespace artgen {

Canvas CoinIcon();
Canvas SmokeBallIcon();
Canvas HeavyBallIcon();

}  // namespace artgen
