/*
 * Plays clips through SDL_mixer on a fixed set of channels. Prepare and Play both go through
 * Chunk, which decodes a clip on its first request and remembers the outcome under the clip's id,
 * success or failure. The destructor takes down what Open set up, in reverse order.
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

int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const int channels = Mix_AllocateChannels(kChannels);
    return std::unique_ptr<AudioDevice>(new AudioDevice(channels));
}

AudioDevice::~AudioDevice() {
    // Channels must fall silent before the chunks they read from are freed.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : m_chunks)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioDevice::Chunk(const AudioClip& clip) {
    if (auto it = m_chunks.find(clip.Id()); it != m_chunks.end()) return it->second;
    // A clip that failed once is not tried again, so repeated plays do not repeat the log line.
    if (m_undecodable.contains(clip.Id())) return nullptr;
    const auto& bytes = clip.Encoded();
    Mix_Chunk* chunk = nullptr;
    if (!bytes.empty() && bytes.size() <= static_cast<std::size_t>(INT_MAX)) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 hands rw to the mixer, which closes it even when decoding fails.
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
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
    return channel;
}

void AudioDevice::Halt(int channel) {
    if (channel >= 0) Mix_HaltChannel(channel);
}

bool AudioDevice::Playing(int channel, const AudioClip& clip) const {
    if (channel < 0) return false;
    const auto it = m_chunks.find(clip.Id());
    // Mix_GetChunk still names the last chunk after a channel has finished, so Mix_Playing is
    // asked too; a channel since taken by another clip fails the comparison.
    return it != m_chunks.end() && Mix_Playing(channel) && Mix_GetChunk(channel) == it->second;
}

void AudioDevice::PauseAll(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void AudioDevice::SetMasterVolume(float volume) {
    Mix_MasterVolume(MixVolume(volume));
}

}  // namespace engine
