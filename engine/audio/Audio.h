// The engine's sound service. It plays clips on the sound device (SDL2_mixer) when one could be
// opened, and in every case records what was played and when, so tests can hear a merge:
//
//     engine::Audio::Install(engine, engine::AudioOutput::Recorder);   // headless
//     ... a merge happens ...
//     EXPECT_EQ(engine::Audio::Current()->PlayedClips().back().clip, "merge");
//
// A desktop run installs AudioOutput::Device; without a usable device it logs one line and goes
// on recording in silence. The device opens on a thread of its own, off the start's critical
// path (probing the sound servers takes a tenth of a second): until it is open, sounds are
// recorded and kept; when it is, looping sounds, those asked for a moment ago and the music
// start on it, so nothing a player would miss is lost.
//
// Music is one looping track at a time on the mixer's music channel: asking for another fades
// the one that plays out, then fades the new one in. Effects and music have volumes of their
// own under the master volume and the master mute.
#pragma once

#include <functional>
#include <future>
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
    // Opens the sound device (on a thread: only SDL's audio subsystem and the mixer are touched
    // there, and nothing else touches them until it has finished); null with the reason in
    // `error`.
    using DeviceOpener = std::function<std::unique_ptr<AudioDevice>(std::string& error)>;

    // `open` is for tests; by default the mixer's own device.
    static Audio& Install(Engine& engine, AudioOutput output, DeviceOpener open = {});
    // The current engine's audio, or null when none is installed.
    static Audio* Current();

    explicit Audio(AudioOutput output, DeviceOpener open = {});
    ~Audio() override;

    bool HasDevice() const { return m_device != nullptr; }
    // True while the device is still being opened.
    bool OpeningDevice() const { return m_opening.valid(); }
    // Waits until the device is open (or has failed to), and takes it into use; true with one.
    bool AwaitDevice();
    // A sound asked for while the device was still opening starts on it when it opens only if it
    // was asked at most this long ago (a longer loop and the music start whenever).
    static constexpr double kLateStart = 0.25;

    // Starts the clip over whatever already plays; the voice it plays on (0 when the device
    // could not start it; recorded all the same).
    int Play(const AudioClip& clip, float volume, bool loop = false);
    void Stop(int voice);
    bool IsPlaying(int voice) const;
    // Decodes the clip for the device now, so its first play does not wait (no-op without one).
    void Prepare(const AudioClip& clip);

    void SetMasterVolume(float volume);
    float MasterVolume() const { return m_masterVolume; }
    // Scales every effect started from now on (0 to 1); recorded plays carry the scaled volume.
    void SetEffectsVolume(float volume);
    float EffectsVolume() const { return m_effectsVolume; }
    void SetMusicVolume(float volume);
    float MusicVolume() const { return m_musicVolume; }

    // Loops `clip` as the music: fades out what plays (over `fadeSeconds`), then fades it in.
    // Asking for the track that already plays changes nothing.
    void PlayMusic(const AudioClip& clip, float fadeSeconds = kMusicFade);
    void StopMusic(float fadeSeconds = kMusicFade);
    // The track asked for last (empty for none), whether or not a device plays it.
    const std::string& MusicName() const { return m_musicName; }
    static constexpr float kMusicFade = 0.8f;
    // The master mute: while muted nothing starts (nor is recorded) and what plays is silenced;
    // the master volume is kept for when sound comes back.
    void SetMuted(bool muted);
    bool IsMuted() const { return m_muted; }

    // The game paused for want of focus: what plays holds where it is until it resumes.
    void Suspend(bool suspended) override;
    bool IsSuspended() const { return m_suspended; }
    // Takes the device into use once it is open; starts the next track once the last one has
    // faded out.
    void BeforeUpdate() override;
    // Frames keep coming while the device opens or a track waits for the last one's fade.
    bool Animating() const override { return OpeningDevice() || m_nextMusic != nullptr; }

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
        float volume = 1.0f;
        bool waitsForDevice = false;  // asked for while the device was opening
    };
    struct Opened {
        std::unique_ptr<AudioDevice> device;
        std::string error;
    };

    // The device's open has finished: takes it into use and starts what waited for it.
    void Adopt(Opened opened);
    void StartNextMusic();

    void Record(const AudioClip& clip, float volume);
    const Voice* FindVoice(int id) const;
    bool StillPlaying(const Voice& voice) const;

    void ApplyMasterVolume();

    std::unique_ptr<AudioDevice> m_device;
    std::future<Opened> m_opening;
    // Clips to decode for the device once it is open.
    std::vector<const AudioClip*> m_toPrepare;
    std::vector<PlayedClip> m_played;
    std::vector<Voice> m_voices;
    float m_masterVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
    std::string m_musicName;
    // The track waiting for the last one to fade out.
    const AudioClip* m_nextMusic = nullptr;
    float m_nextMusicFade = 0.0f;
    bool m_muted = false;
    bool m_suspended = false;
    int m_nextVoice = 1;
};

}  // namespace engine
