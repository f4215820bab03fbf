/*
 * Turns a cue or track into a resource path, loads the clip under it and hands it to the current
 * audio service. Both play methods check in the same order, service first and then clip, and a
 * null at either step ends the call without a sound.
 */
#include "game/battle/GameSounds.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

namespace game {

const char* GameSounds::PathOf(Cue cue) {
    switch (cue) {
        case Cue::ButtonPress:
            return "Music/ui_click";
        case Cue::Refused:
            return "Music/ui_refused";
        case Cue::Purchase:
            return "Music/shop_buy";
        case Cue::DialTick:
            return "Music/dial_tick";
        case Cue::DialPrize:
            return "Music/dial_prize";
        case Cue::BarrierOpen:
            return "Music/barrier_open";
        case Cue::GradeUp:
            return "Music/grade_up";
        case Cue::GameOver:
            return "Music/game_over";
        case Cue::Continue:
            return "Music/continue";
        case Cue::JokerHit:
            return "Music/joker_hit";
        case Cue::ShuffleBlast:
            return "Music/shuffle_blast";
        case Cue::ClassicSlide:
            return "Music/classic_slide";
        case Cue::ClassicMerge:
            return "Music/classic_merge";
    }
    // Each enumerator returns from its own case, so only a cue without one gets here; a new cue
    // needs its case above.
    return "";
}

const char* GameSounds::PathOf(Track track) {
    // Whatever is not Home gets the play theme, so a third track would share it until it has a
    // path of its own here.
    return track == Track::Home ? "Music/home_theme" : "Music/play_theme";
}

void GameSounds::Play(Cue cue) {
    engine::Audio* audio = engine::Audio::Current();
    if (!audio) return;
    // Loaded once and kept by the resource cache; a missing file is null without a word.
    if (const auto* clip = engine::Resources::Load<engine::AudioClip>(PathOf(cue)))
        audio->Play(*clip, 1.0f);
}

void GameSounds::PlayMusic(Track track) {
    engine::Audio* audio = engine::Audio::Current();
    if (!audio) return;
    if (const auto* clip = engine::Resources::Load<engine::AudioClip>(PathOf(track)))
        audio->PlayMusic(*clip);
}

}  // namespace game
