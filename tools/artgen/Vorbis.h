// Ogg Vorbis files of stereo music (libvorbisenc), the form the game streams its tracks in.
#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

// Two channels of equal length, in [-1, 1], at kSampleRate.
struct Stereo {
    std::vector<float> left, right;
    std::size_t Frames() const { return left.size(); }
};

// Variable bit rate at `quality` (-0.1 to 1). The same samples always give the same bytes.
std::vector<std::uint8_t> EncodeVorbis(const Stereo& music, float quality = 0.4f);

}  // namespace artgen
