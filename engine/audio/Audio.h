// The engine's sound service. It plays clips on the sound device (SDL2_mixer) when one could be
// opened, and in every case records what was played and when, so tests can hear a merge:
//
//     engine::Audio::Install(engine, engine::AudioOutput::Recorder);   // headless
//     ... a merge happens ...
//     EXPECT_EQ(engine::Audio::Current()->PlayedClips().back().clip, "merge");
//
// A desktop run installs AudioOutput::Device; without a usable device it logs one line and goes
// on recording in silence.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioDevice;

enum class AudioOutput { Recorder, Device };

struct PlayedClip {
    std::string clip;
    int frame = 0;
    float volume = 1.0f;
};

class Audio final : public EngineModule {
public:
    static Audio& Install(Engine& engine, AudioOutput output);
    // The current engine's audio, or null when none is installed.
    static Audio* Current();

    explicit Audio(AudioOutput output);
    ~Audio() override;

    bool HasDevice() const { return m_device != nullptr; }

    // Starts the clip over whatever already plays; the voice it plays on (0 when the device
    // could not start it; recorded all the same).
    int Play(const AudioClip& clip, float volume, bool loop = false);
    void Stop(int voice);
    bool IsPlaying(int voice) const;
    // Decodes the clip for the device now, so its first play does not wait (no-op without one).
    void Prepare(const AudioClip& clip);

    void SetMasterVolume(float volume);
    float MasterVolume() const { return m_masterVolume; }
    // The master mute: while muted nothing starts (nor is recorded) and what plays is silenced;
    // the master volume is kept for when sound comes back.
    void SetMuted(bool muted);
    bool IsMuted() const { return m_muted; }

    // What was played, oldest first (the most recent few thousand).
    const std::vector<PlayedClip>& PlayedClips() const { return m_played; }
    void ClearPlayedClips() { m_played.clear(); }

private:
    struct Voice {
        int id = 0;
        const AudioClip* clip = nullptr;
        int channel = -1;
        double started = 0.0;
        bool loop = false;
    };

    void Record(const AudioClip& clip, float volume);
    const Voice* FindVoice(int id) const;
    bool StillPlaying(const Voice& voice) const;

    std::unique_ptr<AudioDevice> m_device;
    std::vector<PlayedClip> m_played;
    std::vector<Voice> m_voices;
    float m_masterVolume = 1.0f;
    bool m_muted = false;
    int m_nextVoice = 1;
};

}  // namespace engine
