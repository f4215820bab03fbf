// The sound card through SDL2_mixer: decoded sounds by clip, and mixing channels to play them
// on. Only the Audio service uses it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioClip.h"

struct Mix_Chunk;

namespace engine {

class AudioDevice {
public:
    // The open device, or null with the reason in `error`.
    static std::unique_ptr<AudioDevice> Open(std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Decodes the clip for this device now rather than on its first play; false when it cannot.
    bool Prepare(const AudioClip& clip);
    // The channel the clip starts on, or -1 (undecodable, or every channel busy).
    int Play(const AudioClip& clip, float volume, bool loop);
    void Halt(int channel);
    // Whether `channel` still plays `clip`.
    bool Playing(int channel, const AudioClip& clip) const;
    void SetMasterVolume(float volume);
    // Holds every channel where it is, or lets them all go on.
    void PauseAll(bool paused);
    int Channels() const { return m_channels; }

private:
    explicit AudioDevice(int channels) : m_channels(channels) {}
    Mix_Chunk* Chunk(const AudioClip& clip);

    std::unordered_map<std::uint64_t, Mix_Chunk*> m_chunks;
    std::unordered_set<std::uint64_t> m_undecodable;
    int m_channels = 0;
};

}  // namespace engine
