/*
 * Plays clips through SDL2_mixer, from opening the mixer to closing it again. Effects go through a
 * cache that decodes each clip once and keeps the result by clip id, while music streams from a
 * private copy of the encoded bytes. Both enter the mix at reduced volume, and a callback on the
 * finished mix restores the level and limits it.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Enough for a cascade of merges to overlap without cutting each other off.
constexpr int kChannels = 32;

// Full volume gives 1.0 * 0.5 * 128 + 0.5 = 64.5, cut to 64: half the mixer's range.
int MixVolume(float volume) {
    return static_cast<int>(
        std::clamp(volume, 0.0f, 1.0f) * AudioDevice::kHeadroom * MIX_MAX_VOLUME + 0.5f);
}

// Rounds to the nearest millisecond; negative times become 0, and so does anything under half a
// millisecond.
int Milliseconds(float seconds) {
    return std::max(0, static_cast<int>(seconds * 1000.0f + 0.5f));
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // Signed 16-bit samples whatever the device: the post-mix stage reads them as such.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 44100, outputChannels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&frequency, &format, &outputChannels);
    const int channels = Mix_AllocateChannels(kChannels);
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<AudioDevice> device(new AudioDevice(channels, frequency, outputChannels));
    // The callback keeps this raw pointer, so the object must stay at its address until the
    // destructor unregisters it.
    Mix_SetPostMix(&AudioDevice::PostMix, device.get());
    return device;
}

AudioDevice::AudioDevice(int channels, int frequency, int outputChannels)
    : m_channels(channels),
      m_frequency(frequency),
      m_outputChannels(outputChannels),
      m_limiter(frequency, outputChannels) {
    m_limiter.SetInputGain(1.0f / kHeadroom);
}

// The order matters: playback stops and the callback is removed before the music and chunks they
// use are freed, and the mixer closes only after that.
AudioDevice::~AudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
    if (m_music) Mix_FreeMusic(m_music);
    for (auto& [id, chunk] : m_chunks)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// On the audio thread, with the device locked: the main thread only hands over the master
// volume, through an atomic.
void AudioDevice::PostMix(void* self, std::uint8_t* stream, int length) {
    auto& device = *static_cast<AudioDevice*>(self);
    Limiter& limiter = device.m_limiter;
    limiter.SetInputGain(device.m_master.load(std::memory_order_relaxed) / kHeadroom);
    // Bytes to samples to frames: 4096 bytes of stereo are 2048 samples, or 1024 frames.
    const auto frames = static_cast<std::size_t>(length) / sizeof(std::int16_t) /
                        static_cast<std::size_t>(limiter.Channels());
    limiter.Process(reinterpret_cast<std::int16_t*>(stream), frames);
}

Mix_Chunk* AudioDevice::Chunk(const AudioClip& clip) {
    if (auto it = m_chunks.find(clip.Id()); it != m_chunks.end()) return it->second;
    // A clip that failed once is not tried again, so its error is logged a single time.
    if (m_undecodable.contains(clip.Id())) return nullptr;
    const auto& bytes = clip.Encoded();
    Mix_Chunk* chunk = nullptr;
    if (!bytes.empty() && bytes.size() <= static_cast<std::size_t>(INT_MAX)) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (rw) chunk = Mix_LoadWAV_RW(rw, 1);
    }
    if (!chunk) {
        m_undecodable.insert(clip.Id());
        Log::Error("Audio: cannot decode the sound " + clip.name + ": " + Mix_GetError());
        return nullptr;
    }
    m_chunks.emplace(clip.Id(), chunk);
    return chunk;
}

bool AudioDevice::Prepare(const AudioClip& clip) {
    return Chunk(clip) != nullptr;
}

int AudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return -1;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // The channel is known only once the clip has started, and it may still carry an earlier
    // sound's volume.
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
    return channel;
}

void AudioDevice::Halt(int channel) {
    if (channel >= 0) Mix_HaltChannel(channel);
}

bool AudioDevice::Playing(int channel, const AudioClip& clip) const {
    if (channel < 0) return false;
    const auto it = m_chunks.find(clip.Id());
    // A finished sound's channel can be reused, so the chunk on it must also be this clip's.
    return it != m_chunks.end() && Mix_Playing(channel) && Mix_GetChunk(channel) == it->second;
}

void AudioDevice::PauseAll(bool paused) {
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void AudioDevice::SetMasterVolume(float volume) {
    m_master.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

bool AudioDevice::StartMusic(const AudioClip& clip, float fadeSeconds) {
    // The old track reads from m_musicBytes, so it must be halted and freed before those bytes are
    // replaced.
    Mix_HaltMusic();
    if (m_music) Mix_FreeMusic(m_music);
    m_music = nullptr;
    m_musicBytes = clip.Encoded();
    if (m_musicBytes.empty() || m_musicBytes.size() > static_cast<std::size_t>(INT_MAX))
        return false;
    SDL_RWops* rw = SDL_RWFromConstMem(m_musicBytes.data(), static_cast<int>(m_musicBytes.size()));
    if (rw) m_music = Mix_LoadMUS_RW(rw, 1);
    if (!m_music) {
        Log::Error("Audio: cannot decode the music " + clip.name + ": " + Mix_GetError());
        return false;
    }
    return Mix_FadeInMusic(m_music, -1, Milliseconds(fadeSeconds)) == 0;
}

void AudioDevice::FadeOutMusic(float fadeSeconds) {
    if (!Mix_PlayingMusic()) return;
    // Halts at once when the fade rounds to 0 ms or the mixer reports that it started no fade.
    if (Milliseconds(fadeSeconds) == 0 || Mix_FadeOutMusic(Milliseconds(fadeSeconds)) == 0)
        Mix_HaltMusic();
}

bool AudioDevice::MusicPlaying() const {
    return Mix_PlayingMusic() != 0;
}

void AudioDevice::SetMusicVolume(float volume) {
    Mix_VolumeMusic(MixVolume(volume));
}

}  // namespace engine
