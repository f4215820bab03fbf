// WAV files of sounds: 16-bit PCM, 44100 Hz, mono, the format the game's mixer plays.
#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

inline constexpr int kSampleRate = 44100;

// Samples in [-1, 1]; anything beyond is clipped.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples);

}  // namespace artgen
