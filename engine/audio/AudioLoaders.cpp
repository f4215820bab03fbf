/*
 * Registers one loader that reads a whole sound file into an AudioClip and, when an audio device
 * is current and the clip is short, prepares it during the load.
 */
#include "engine/audio/AudioLoaders.h"

#include <filesystem>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// In seconds, compared strictly: a 19.9 s clip is prepared on load, one of exactly 20 s is not.
constexpr float kStreamedFromSeconds = 20.0f;

std::unique_ptr<AudioClip> LoadClip(const std::filesystem::path& file) {
    const auto text = ReadWholeFile(file);
    if (!text) return nullptr;
    // The clip takes its name from the file without folder or extension: "sfx/pop.wav" gives
    // "pop".
    auto clip = AudioClip::FromFileBytes(file.stem().string(),
                                         std::vector<std::uint8_t>(text->begin(), text->end()));
    if (!clip) {
        Log::Error("Audio: cannot read the sound " + file.string());
        return nullptr;
    }
    auto owned = std::make_unique<AudioClip>(std::move(*clip));
    // Music streams from its file as it plays: decoded whole, a track would take megabytes.
    if (Audio* audio = Audio::Current(); audio && owned->Length() < kStreamedFromSeconds)
        audio->Prepare(*owned);
    return owned;
}

}  // namespace

void RegisterAudioLoaders() {
    Resources::RegisterLoader<AudioClip>({".wav", ".ogg"}, LoadClip);
}

}  // namespace engine
