// Teaches engine::Resources to read sounds: AudioClip from "<path>.wav" or "<path>.ogg". With a
// sound device open, the clip is decoded for it as it loads. A missing file loads as null
// without a word; one that is not a sound logs one line.
#pragma once

namespace engine {

// Safe to call more than once.
void RegisterAudioLoaders();

}  // namespace engine
