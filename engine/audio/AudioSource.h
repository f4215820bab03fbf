// Something in the scene that makes sounds. PlayOneShot layers a clip over whatever this or any
// other source plays; Play/Stop drive the source's own clip (music, a loop). A source that is
// disabled (or whose object is inactive) or muted plays nothing.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;

    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
    // Starts `clip` from its beginning (stopping this source's clip if it plays).
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnDisable() override;

private:
    bool CanPlay() const;

    int m_voice = 0;
};

}  // namespace engine
