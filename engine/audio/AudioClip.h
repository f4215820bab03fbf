// A sound: its name, its length and the file it came from (WAV or Ogg Vorbis). The sound device
// decodes it when one is open; headless runs need nothing more than the name and the length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/UniqueId.h"

namespace engine {

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, float lengthSeconds, std::vector<std::uint8_t> encoded = {})
        : name(std::move(name)), m_length(lengthSeconds), m_encoded(std::move(encoded)) {}

    // Reads a WAV or Ogg Vorbis file's bytes; nothing when they are neither.
    static std::optional<AudioClip> FromFileBytes(std::string name,
                                                  std::vector<std::uint8_t> bytes);

    std::string name;

    // Seconds.
    float Length() const { return m_length; }
    const std::vector<std::uint8_t>& Encoded() const { return m_encoded; }
    // Names this clip in the sound device's cache of decoded sounds.
    std::uint64_t Id() const { return m_id.Value(); }

private:
    float m_length = 0.0f;
    std::vector<std::uint8_t> m_encoded;
    UniqueId m_id;
};

}  // namespace engine
