/*
 * Assembles the list of every resource the generator can make, as names and descriptions paired
 * with functions that produce the art. The first call to Catalogue() runs the Add functions in
 * turn, each appending to one shared vector, and later calls return that same list. Number badges,
 * meshes and sounds are registered here, the rest by Add functions defined elsewhere. Registering
 * stays cheap because entries hold callables: drawing, mesh building and synthesis wait until a
 * user of the entry invokes them.
 */
#include "tools/artgen/Catalogue.h"

#include "tools/artgen/BallMeshes.h"
#include "tools/artgen/CubeMeshes.h"
#include "tools/artgen/LevelNames.h"
#include "tools/artgen/Music.h"
#include "tools/artgen/NumberBadges.h"
#include "tools/artgen/Sounds.h"

namespace artgen {

const std::vector<Resource>& Catalogue() {
    // Initialised once, even with several threads calling, and never changed afterwards, so
    // references into it stay valid until static destruction. An Add function must not call
    // Catalogue() itself: entering this initialiser again while it runs is undefined behaviour.
    static const std::vector<Resource> all = [] {
        std::vector<Resource> out;
        // The order of these calls is the order of the catalogue, so moving one moves its whole
        // group of entries.
        AddNumberTextures(out);
        AddCubeSheen(out);
        AddCubeSymbols(out);
        AddSkins(out);
        AddShopIcons(out);
        AddPropIcons(out);
        AddMeshes(out);
        AddSounds(out);
        AddPanels(out);
        AddUiIcons(out);
        AddBanners(out);
        AddDial(out);
        AddLogo(out);
        AddSplash(out);
        AddModeArt(out);
        AddBoardArt(out);
        AddShopArt(out);
        AddPanelArt(out);
        AddAppIcons(out);
        return out;
    }();
    return all;
}

void AddNumberTextures(std::vector<Resource>& out) {
    // Levels count from 1 and include kLevelCount.
    for (int level = 1; level <= kLevelCount; ++level) {
        const std::string caption = LevelCaption(level);
        // The drawing lambda captures `level` by value because it runs long after the loop has
        // ended. The golden rim is mentioned here from IsMilestone, while the picture gets only
        // the level, so a change to what a badge looks like has to be matched in this text.
        out.push_back({"Textures/ballNum/" + NumberTextureName(level),
                       "level " + std::to_string(level) + ": white rounded badge showing \"" +
                           caption + "\"" + (IsMilestone(level) ? " with a golden rim" : ""),
                       Texture(kBadgeSize, kBadgeSize, [level] { return SharedBadge(level); })});
    }
}

void AddMeshes(std::vector<Resource>& out) {
    // Numbered bodies: the number decals (slot0) lie on the tinted body (slot1).
    const std::vector<int> numbered{kBodySlot, -1};
    // `numbered` is {1, -1}: submesh 0 is a decal lying on submesh 1, and submesh 1 lies on
    // nothing. The final `true` asks for the Medium and Small versions too, which works because
    // each style's build function takes the Detail. The 4 picks the number texture shown in
    // previews.
    for (const BallStyle& style : BallStyles())
        out.push_back({"Cube/Ball/" + style.name, style.look + "; slot0 number decals, slot1 body",
                       MeshArt{style.build, 4, numbered, true}});
    out.push_back({"Cube/cube", "rounded-edge number cube; slot0 front/back decals, slot1 body",
                   MeshArt{[](Detail d) { return NumberCube(d); }, 5, numbered, true}});
    out.push_back({"Cube/cube_yj2048",
                   "milestone trophy cube: gem-bevelled block under a crown with four jewels; "
                   "slot0 decals, slot1 body",
                   MeshArt{[](Detail d) { return TrophyCube(d); }, 11, numbered, true}});
    // The lambda ignores its Detail, so every level would be the same mesh; levelsOfDetail is
    // therefore false. The front and back faces are still a decal on the board, as with the
    // numbered bodies.
    out.push_back({"Cube/plank",
                   "barrier plank 1 x 0.18 x 0.12; slot0 front/back faces with UVs 0..1 for the "
                   "skin, slot1 the wooden board",
                   MeshArt{[](Detail) { return Plank(); }, 0, {kBodySlot, -1}, false}});
    // With a single submesh there is nothing to lie on anything else, so the decal list is empty.
    out.push_back({"Cube/ring", "lock ring: torus in the xy plane, one submesh",
                   MeshArt{[](Detail) { return LockRing(); }, 0, {}, false}});
}

// Each SoundArt stores the synthesis function itself, not its result. The lengths in the
// descriptions are plain text that nothing here compares with the samples; SoundTest holds the
// enforced ranges, such as 0.08 to 0.16 s for the 120 ms ball_spring.
void AddSounds(std::vector<Resource>& out) {
    out.push_back(
        {"Music/ball_spring", "contact: soft rubbery boing, 120 ms, quiet", SoundArt{BallSpring}});
    out.push_back({"Music/ball_boom", "merge: bright pop then a rising two-note chime, 250 ms",
                   SoundArt{BallBoom}});
    out.push_back({"Music/ui_click", "button press: a short soft tick, 60 ms", SoundArt{UiClick}});
    out.push_back({"Music/ui_refused", "refused action: two dull falling notes, 320 ms",
                   SoundArt{UiRefused}});
    out.push_back(
        {"Music/shop_buy", "purchase: a coin's bright pair of bells, 600 ms", SoundArt{ShopBuy}});
    out.push_back({"Music/dial_tick", "dial peg passing the pointer: a wooden tick, 30 ms",
                   SoundArt{DialTick}});
    out.push_back({"Music/dial_prize", "dial prize: a bell arpeggio up to a ringing top, 1.1 s",
                   SoundArt{DialPrize}});
    out.push_back({"Music/barrier_open", "barrier opening: a rising whoosh over a knock, 900 ms",
                   SoundArt{BarrierOpen}});
    out.push_back(
        {"Music/grade_up", "grade up: a four-note fanfare with a bell, 1.2 s", SoundArt{GradeUp}});
    out.push_back({"Music/game_over", "game over: three slow notes falling in minor, 1.6 s",
                   SoundArt{GameOver}});
    out.push_back({"Music/continue", "continue: a rising sweep into two hopeful bells, 750 ms",
                   SoundArt{Continue}});
    out.push_back({"Music/joker_hit", "joker ball's hit: a glissando up and a shimmer, 700 ms",
                   SoundArt{JokerHit}});
    out.push_back({"Music/shuffle_blast", "shuffle ball's blast: a soft deep boom, 900 ms",
                   SoundArt{ShuffleBlast}});
    out.push_back({"Music/classic_slide", "classic tiles sliding: a soft swish, 140 ms",
                   SoundArt{ClassicSlide}});
    out.push_back({"Music/classic_merge", "classic tiles merging: a marimba-like knock, 300 ms",
                   SoundArt{ClassicMerge}});
    // The two themes share the Music/ prefix with the effects but are MusicArt, so they render in
    // stereo and are written as Ogg Vorbis. The stated length is a whole number of beats: 80 beats
    // at 72 bpm take 66.7 s.
    out.push_back({"Music/home_theme",
                   "home screen music: D major at 72 bpm, warm pad, electric piano, flute; "
                   "66.7 s seamless loop",
                   MusicArt{HomeMusic}});
    // Likewise 96 beats at 88 bpm take 65.5 s. Changing the tempo alone would make this text
    // wrong.
    out.push_back({"Music/play_theme",
                   "play music: F major at 88 bpm, marimba, nylon guitar, strings, vibraphone; "
                   "65.5 s seamless loop",
                   MusicArt{PlayMusic}});
}

}  // namespace artgen
