// The game's two music loops, composed here note by note and played by a General MIDI
// synthesizer (FluidSynth) at build time.
#pragma once

#include "tools/artgen/Score.h"
#include "tools/artgen/Vorbis.h"

namespace artgen {

// The home screen: slow and airy, a warm pad under an electric piano, a flute tune over it.
Score HomeScore();
// Play: a little livelier but still calm, marimba and nylon guitar, a vibraphone tune.
Score PlayScore();

// The scores rendered with the build's soundfont into seamless loops.
Stereo HomeMusic();
Stereo PlayMusic();

}  // namespace artgen
