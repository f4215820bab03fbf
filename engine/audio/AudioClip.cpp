/*
 * Turns the bytes of a sound file into a clip holding its name, its length in seconds and the
 * bytes as they came. The leading bytes, not the name, choose between the WAV and Ogg readers,
 * which serve just to measure the length. Data that neither can read gives no clip.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <climits>
#include <cstring>

namespace engine {
namespace {

bool StartsWith(const std::vector<std::uint8_t>& bytes, const char* magic) {
    const std::size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

std::optional<float> WavLength(const std::vector<std::uint8_t>& bytes) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 has SDL close the stream itself, on failure too.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return std::nullopt;
    SDL_FreeWAV(buffer);
    const double frameBytes = (SDL_AUDIO_BITSIZE(spec.format) / 8.0) * spec.channels;
    if (spec.freq <= 0 || frameBytes <= 0.0) return std::nullopt;
    // For 16-bit stereo at 44100 Hz a frame is 4 bytes, so 176400 bytes last 1 second.
    return static_cast<float>(length / frameBytes / spec.freq);
}

std::optional<float> OggLength(const std::vector<std::uint8_t>& bytes) {
    int error = 0;
    stb_vorbis* v =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) return std::nullopt;
    const float seconds = stb_vorbis_stream_length_in_seconds(v);
    stb_vorbis_close(v);
    return seconds;
}

}  // namespace

std::optional<AudioClip> AudioClip::FromFileBytes(std::string name,
                                                  std::vector<std::uint8_t> bytes) {
    // Both readers take the size as an int.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    std::optional<float> length;
    if (StartsWith(bytes, "RIFF"))
        length = WavLength(bytes);
    else if (StartsWith(bytes, "OggS"))
        length = OggLength(bytes);
    if (!length) return std::nullopt;
    return AudioClip(std::move(name), *length, std::move(bytes));
}

}  // namespace engine
