/*
 * Passes a source's requests to the current Audio service and keeps the voice number of its own
 * clip, where 0 means none.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"

namespace engine {

bool AudioSource::CanPlay() const {
    return !mute && IsActiveAndEnabled() && Audio::Current() != nullptr;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !CanPlay()) return;
    // The voice is not kept, so neither Stop nor disabling this source cuts a one-shot short.
    Audio::Current()->Play(*oneShot, volume * volumeScale);
}

void AudioSource::Play() {
    // Comes before the checks, so a muted source or one without a clip still ends its earlier
    // voice.
    Stop();
    if (!clip || !CanPlay()) return;
    m_voice = Audio::Current()->Play(*clip, volume, loop);
}

void AudioSource::Stop() {
    if (m_voice == 0) return;
    if (Audio* audio = Audio::Current()) audio->Stop(m_voice);
    m_voice = 0;
}

bool AudioSource::IsPlaying() const {
    const Audio* audio = Audio::Current();
    return m_voice != 0 && audio && audio->IsPlaying(m_voice);
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
