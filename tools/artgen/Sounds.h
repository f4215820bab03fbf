// The game's sound effects, synthesised sample by sample (44100 Hz, mono, in [-1, 1]).
#pragma once

#include <vector>

namespace artgen {

// Two bodies touching: a soft, short rubbery "boing", quiet so it can repeat all the time.
std::vector<float> BallSpring();
// Two bodies merging: a bright pop followed by a rising two-note chime.
std::vector<float> BallBoom();

}  // namespace artgen
