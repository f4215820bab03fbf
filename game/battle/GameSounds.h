// The game's sound cues beyond the battle's two (contact and merge, which BattleManager plays),
// and its two music tracks. Every cue is a short clip under "Music/" played once on the engine's
// audio over whatever plays; the tracks loop on the music channel, one at a time, faded across
// a change of screen.
#pragma once

namespace game {

enum class Cue {
    ButtonPress,
    Refused,  // a buy without the gold, a release the held body refuses
    Purchase,
    DialTick,
    DialPrize,
    BarrierOpen,
    GradeUp,
    GameOver,
    Continue,
    JokerHit,
    ShuffleBlast,
    ClassicSlide,
    ClassicMerge,
};

enum class Track { Home, Play };

class GameSounds {
public:
    // The resource each cue is loaded from ("Music/ui_click", ...).
    static const char* PathOf(Cue cue);
    static const char* PathOf(Track track);
    // Plays the cue once; nothing without the audio service or the clip (the mute and the
    // effects volume are the audio service's).
    static void Play(Cue cue);
    // The track for the screen now showing; asking again for the one that plays changes nothing.
    static void PlayMusic(Track track);
};

}  // namespace game
