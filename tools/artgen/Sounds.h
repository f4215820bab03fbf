// The game's sound effects, synthesised sample by sample (44100 Hz, mono, in [-1, 1]).
#pragma once

#include <vector>

namespace artgen {

// Two bodies touching: a soft, short rubbery "boing", quiet so it can repeat all the time.
std::vector<float> BallSpring();
// Two bodies merging: a bright pop followed by a rising two-note chime.
std::vector<float> BallBoom();

// The interface and the events around play. Each is normalised to a peak that suits how often
// it is heard: ticks and clicks quiet, prizes and the game's turns louder.
std::vector<float> UiClick();
std::vector<float> UiRefused();
std::vector<float> ShopBuy();
std::vector<float> DialTick();
std::vector<float> DialPrize();
std::vector<float> BarrierOpen();
std::vector<float> GradeUp();
std::vector<float> GameOver();
std::vector<float> Continue();
std::vector<float> JokerHit();
std::vector<float> ShuffleBlast();
std::vector<float> ClassicSlide();
std::vector<float> ClassicMerge();

}  // namespace artgen
