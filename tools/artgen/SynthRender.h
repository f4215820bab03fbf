// Plays a score through FluidSynth with a General MIDI soundfont, offline and faster than real
// time, into one seamless loop.
#pragma once

#include <string>

#include "tools/artgen/Score.h"
#include "tools/artgen/Vorbis.h"

namespace artgen {

// The loop, exactly score.Seconds() long. What still rings after the last bar (releases, the
// reverb's tail) is rendered on and added onto the first seconds, where it would sound when the
// loop comes round, so the loop point is as smooth as any other moment. Scaled so the loudest
// sample is `peak`.
Stereo RenderLoop(const Score& score, const std::string& soundfont, float peak);

}  // namespace artgen
