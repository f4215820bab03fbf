#include "engine/audio/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The record keeps the latest plays; a long session must not grow it without end.
constexpr std::size_t kMaxRecorded = 8192;

}  // namespace

Audio& Audio::Install(Engine& engine, AudioOutput output, DeviceOpener open) {
    if (Audio* existing = engine.FindModule<Audio>()) return *existing;
    return engine.AddModule<Audio>(output, std::move(open));
}

Audio* Audio::Current() {
    return Engine::HasCurrent() ? Engine::Current().FindModule<Audio>() : nullptr;
}

Audio::Audio(AudioOutput output, DeviceOpener open) {
    // All the room the record will ever take, now: grown on demand, it would double in the
    // middle of a session (a step in memory many minutes into play) and keep the doubled room.
    m_played.reserve(kMaxRecorded);
    if (output != AudioOutput::Device) return;
    if (!open) open = [](std::string& error) { return AudioDevice::Open(error); };
    auto task = [open] {
        Opened opened;
        opened.device = open(opened.error);
        return opened;
    };
    // An SDL thread, not a std::thread: SDL keeps per-thread state (its error text, set when no
    // device opens) that it frees only when a thread of its own ends.
    struct OpenJob {
        std::packaged_task<Opened()> task;
    };
    auto job = std::make_unique<OpenJob>(OpenJob{std::packaged_task<Opened()>(task)});
    m_opening = job->task.get_future();
    SDL_Thread* thread = SDL_CreateThread(
        [](void* data) {
            const std::unique_ptr<OpenJob> owned(static_cast<OpenJob*>(data));
            owned->task();
            return 0;
        },
        "audio-open", job.get());
    if (!thread) {
        // No thread to be had: the start waits for the device instead.
        m_opening = {};
        Adopt(task());
        return;
    }
    job.release();  // the thread's now
    SDL_DetachThread(thread);
}

// The device may still be opening: its thread is waited for, and what it opened is closed.
Audio::~Audio() {
    if (m_opening.valid()) m_opening.wait();
}

bool Audio::AwaitDevice() {
    if (m_opening.valid()) Adopt(m_opening.get());
    return HasDevice();
}

void Audio::Adopt(Opened opened) {
    m_device = std::move(opened.device);
    if (!m_device) {
        Log::Warning("Audio: no sound device (" + opened.error + "); the game runs silent");
        m_toPrepare.clear();
        m_nextMusic = nullptr;
        for (Voice& v : m_voices)
            v.waitsForDevice = false;
        return;
    }
    ApplyMasterVolume();
    m_device->SetMusicVolume(m_musicVolume);
    for (const AudioClip* clip : std::exchange(m_toPrepare, {}))
        m_device->Prepare(*clip);
    // A loop goes on for as long as it was asked to; a short sound only if it is still fresh:
    // heard late, it would belong to nothing the player sees.
    const double now = Time::RealTime();
    for (Voice& v : m_voices) {
        if (!std::exchange(v.waitsForDevice, false)) continue;
        if (v.loop || now - v.started <= kLateStart)
            v.channel = m_device->Play(*v.clip, v.volume, v.loop);
    }
    std::erase_if(m_voices, [](const Voice& v) { return v.channel < 0; });
    StartNextMusic();
    if (m_suspended) m_device->PauseAll(true);
}

int Audio::Play(const AudioClip& clip, float volume, bool loop) {
    if (m_muted) return 0;
    volume = std::clamp(volume, 0.0f, 1.0f) * m_effectsVolume;
    Record(clip, volume);
    Voice v{m_nextVoice++, &clip, -1, Time::RealTime(), loop, volume, OpeningDevice()};
    if (m_device) {
        v.channel = m_device->Play(clip, volume, loop);
        if (v.channel < 0) return 0;
    }
    // Voices that ended are forgotten as new ones start.
    std::erase_if(m_voices, [&](const Voice& old) {
        return !StillPlaying(old) || (v.channel >= 0 && old.channel == v.channel);
    });
    m_voices.push_back(v);
    return v.id;
}

void Audio::Stop(int voice) {
    const Voice* v = FindVoice(voice);
    if (!v) return;
    if (m_device && StillPlaying(*v)) m_device->Halt(v->channel);
    std::erase_if(m_voices, [&](const Voice& x) { return x.id == voice; });
}

bool Audio::IsPlaying(int voice) const {
    const Voice* v = FindVoice(voice);
    return v && StillPlaying(*v);
}

// Without a device a voice plays for its clip's length of real time (sounds go on while the
// game is paused).
bool Audio::StillPlaying(const Voice& v) const {
    if (m_device) return m_device->Playing(v.channel, *v.clip);
    return v.loop || Time::RealTime() - v.started < v.clip->Length();
}

void Audio::Prepare(const AudioClip& clip) {
    if (m_device)
        m_device->Prepare(clip);
    else if (OpeningDevice())
        m_toPrepare.push_back(&clip);
}

void Audio::SetMasterVolume(float volume) {
    m_masterVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyMasterVolume();
}

void Audio::SetMuted(bool muted) {
    m_muted = muted;
    ApplyMasterVolume();
}

void Audio::ApplyMasterVolume() {
    if (m_device) m_device->SetMasterVolume(m_muted ? 0.0f : m_masterVolume);
}

void Audio::SetEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

void Audio::SetMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_device) m_device->SetMusicVolume(m_musicVolume);
}

void Audio::PlayMusic(const AudioClip& clip, float fadeSeconds) {
    if (m_musicName == clip.name) return;
    m_musicName = clip.name;
    if (!m_device && !OpeningDevice()) return;
    if (m_device) m_device->FadeOutMusic(fadeSeconds);
    m_nextMusic = &clip;
    m_nextMusicFade = fadeSeconds;
    StartNextMusic();
}

void Audio::StopMusic(float fadeSeconds) {
    m_musicName.clear();
    m_nextMusic = nullptr;
    if (m_device) m_device->FadeOutMusic(fadeSeconds);
}

void Audio::BeforeUpdate() {
    if (m_opening.valid() &&
        m_opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        Adopt(m_opening.get());
    StartNextMusic();
}

void Audio::StartNextMusic() {
    if (!m_device || !m_nextMusic || m_device->MusicPlaying()) return;
    const AudioClip* next = std::exchange(m_nextMusic, nullptr);
    m_device->SetMusicVolume(m_musicVolume);
    if (!m_device->StartMusic(*next, m_nextMusicFade)) return;
    // A track started while the game waits for the focus waits with it.
    if (m_suspended) m_device->PauseAll(true);
}

void Audio::Suspend(bool suspended) {
    m_suspended = suspended;
    if (m_device) m_device->PauseAll(suspended);
}

void Audio::Record(const AudioClip& clip, float volume) {
    if (m_played.size() >= kMaxRecorded)
        m_played.erase(m_played.begin(), m_played.begin() + kMaxRecorded / 2);
    m_played.push_back(PlayedClip{clip.name, Time::FrameCount(), volume});
}

const Audio::Voice* Audio::FindVoice(int id) const {
    for (const Voice& v : m_voices) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

}  // namespace engine
