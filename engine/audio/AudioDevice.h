// The sound card through SDL2_mixer: decoded sounds by clip, mixing channels to play them on,
// the music channel, and the limiter at the end of the mix. Only the Audio service uses it.
//
// Every source enters the mixer at kHeadroom of its volume, so that SDL_mixer's own sum (which
// saturates at full scale) has room for several loud sounds at once; the post-mix stage makes
// the headroom up and limits the result below full scale.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class AudioDevice {
public:
    // What every source is scaled by on its way into the mixer.
    static constexpr float kHeadroom = 0.5f;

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
    // The gain after the mix: 0 mutes everything, music included.
    void SetMasterVolume(float volume);
    // Holds every channel and the music where they are, or lets them all go on.
    void PauseAll(bool paused);
    int Channels() const { return m_channels; }

    // Starts `clip` on the music channel, looping, fading in over `fadeSeconds`; false when it
    // cannot be decoded. Whatever played there stops.
    bool StartMusic(const AudioClip& clip, float fadeSeconds);
    void FadeOutMusic(float fadeSeconds);
    // Whether the music channel plays anything (a fade-out still counts).
    bool MusicPlaying() const;
    void SetMusicVolume(float volume);

    // The format the device opened with.
    int Frequency() const { return m_frequency; }
    int OutputChannels() const { return m_outputChannels; }

private:
    AudioDevice(int channels, int frequency, int outputChannels);
    Mix_Chunk* Chunk(const AudioClip& clip);
    static void PostMix(void* self, std::uint8_t* stream, int length);

    std::unordered_map<std::uint64_t, Mix_Chunk*> m_chunks;
    std::unordered_set<std::uint64_t> m_undecodable;
    int m_channels = 0;
    int m_frequency = 0;
    int m_outputChannels = 0;
    Mix_Music* m_music = nullptr;
    // The bytes the music streams from, for as long as it plays.
    std::vector<std::uint8_t> m_musicBytes;
    std::atomic<float> m_master{1.0f};
    Limiter m_limiter;
};

}  // namespace engine
