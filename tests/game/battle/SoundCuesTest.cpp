// Which cue plays for which event, heard through the engine's audio (its record of what played),
// and the music that goes with each screen.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "game/battle/GameSounds.h"
#include "game/battle/Planks.h"
#include "game/ui/DialPanel.h"
#include "game/ui/GamePanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/OverPanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/StartPanel.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

using battletest::Board;
using battletest::FramesFor;
using game::Cue;
using game::GameSounds;
using game::GameType;

class SoundCuesTest : public battletest::BattleTest {
protected:
    engine::Audio& Audio() { return *engine::Audio::Current(); }
    // The clip name a cue is recorded under ("ui_click" for "Music/ui_click").
    static std::string Name(Cue cue) {
        const std::string path = GameSounds::PathOf(cue);
        return path.substr(path.rfind('/') + 1);
    }
    int Heard(Cue cue) { return Played(Name(cue)); }
    game::GamePanel& Hud() { return *Ui().GamePanel.Get(); }
    game::SetPanel& Set() { return *Ui().SetPanel.Get(); }
    game::ShopPanel& Shop() { return *Ui().ShopPanel.Get(); }
    game::DialPanel& Dial() { return *Ui().DialPanel.Get(); }
    game::OverPanel& Over() { return *Ui().OverPanel.Get(); }
};

// Every cue names a clip the build makes, and no two share one.
TEST_F(SoundCuesTest, EveryCueLoadsItsOwnClip) {
    std::set<std::string> names;
    for (int c = 0; c <= static_cast<int>(Cue::ClassicMerge); ++c) {
        const auto cue = static_cast<Cue>(c);
        EXPECT_NE(engine::Resources::Load<engine::AudioClip>(GameSounds::PathOf(cue)), nullptr)
            << GameSounds::PathOf(cue);
        names.insert(Name(cue));
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(Cue::ClassicMerge) + 1);
    for (auto track : {game::Track::Home, game::Track::Play})
        EXPECT_NE(engine::Resources::Load<engine::AudioClip>(GameSounds::PathOf(track)), nullptr);
}

TEST_F(SoundCuesTest, TheHomeScreenAndPlayHaveTracksOfTheirOwn) {
    EXPECT_EQ(Audio().MusicName(), "home_theme") << "the game opens on the home screen";
    StartMode(GameType::Cube);
    EXPECT_EQ(Audio().MusicName(), "play_theme");
    Click(*Hud().homeBtn);
    EXPECT_EQ(Audio().MusicName(), "home_theme");
}

// One press of any panel's button is one click, heard before what the button does.
TEST_F(SoundCuesTest, EveryButtonPressClicksOnce) {
    StartMode(GameType::Cube);
    const int before = Heard(Cue::ButtonPress);
    Click(*Hud().setBtn);
    EXPECT_EQ(Heard(Cue::ButtonPress), before + 1);
    Click(*Set().soundToggle);
    EXPECT_EQ(Heard(Cue::ButtonPress), before + 2) << "a switch's flip is a press too";
    Click(*Set().soundToggle);
    Click(*Set().back);
    EXPECT_EQ(Heard(Cue::ButtonPress), before + 4);
}

TEST_F(SoundCuesTest, ABuyWithoutTheGoldIsRefusedAndOneWithItIsAPurchase) {
    StartMode(GameType::Cube);
    Shop().Show();
    Data().PlayerInfo().Gold = Shop().useGoldNum - 1;
    Shop().Buy();
    EXPECT_EQ(Heard(Cue::Refused), 1);
    EXPECT_EQ(Heard(Cue::Purchase), 0);
    Data().PlayerInfo().Gold = Shop().useGoldNum;
    Shop().Buy();
    EXPECT_EQ(Heard(Cue::Purchase), 1);
    EXPECT_EQ(Heard(Cue::Refused), 1);
}

// The held body over a body of another number refuses its release, and says so.
TEST_F(SoundCuesTest, ARefusedReleaseIsHeard) {
    StartMode(GameType::Cube);
    game::Cube* held = Battle().cube.Get();
    ASSERT_NE(held, nullptr);
    PlaceFixed(held->levelNum + 2, held->GetTransform().Position());
    RunFrames(FramesFor(0.6f));  // the held body's pop
    Drop();
    EXPECT_EQ(Battle().cube.Get(), held) << "still held";
    EXPECT_EQ(Heard(Cue::Refused), 1);
}

// The pointer's pegs tick as it turns, faster first and slower at the end, and the prize rings
// once when it stops.
TEST_F(SoundCuesTest, TheDialTicksWhileItTurnsThenRingsItsPrize) {
    StartMode(GameType::Ball);
    Dial().Show();
    Dial().index = 2;
    Dial().TurnAnim();
    std::vector<int> tickFrames;
    for (int f = 0; f < FramesFor(8.0f) && Heard(Cue::DialPrize) == 0; ++f) {
        const int ticks = Heard(Cue::DialTick);
        RunFrames(1);
        if (Heard(Cue::DialTick) > ticks) tickFrames.push_back(f);
    }
    ASSERT_EQ(Heard(Cue::DialPrize), 1);
    // Four turns and more past twelve pegs a turn, at most one tick a frame.
    EXPECT_GE(tickFrames.size(), 30u);
    ASSERT_GE(tickFrames.size(), 4u);
    const int firstGap = tickFrames[1] - tickFrames[0];
    const int lastGap = tickFrames.back() - tickFrames[tickFrames.size() - 2];
    EXPECT_GT(lastGap, firstGap) << "the wheel slows down";
    const int ticks = Heard(Cue::DialTick);
    RunFrames(30);
    EXPECT_EQ(Heard(Cue::DialTick), ticks) << "a still wheel is silent";
}

TEST_F(SoundCuesTest, AGradeUpAndAGameOverEachHaveTheirCueAndAContinueItsOwn) {
    StartMode(GameType::Cube);
    const int grade = Model().Grade;
    for (int i = 0; i < 1000 && Model().Grade == grade; ++i)
        Data().AddScore(1);
    ASSERT_GT(Model().Grade, grade);
    EXPECT_EQ(Heard(Cue::GradeUp), 1);
    EXPECT_EQ(Heard(Cue::GameOver), 0);
    Over().Close();
    Battle().isPause = false;

    Over().Show(false, false);
    EXPECT_EQ(Heard(Cue::GameOver), 1);
    Over().PlaySucceed();
    EXPECT_EQ(Heard(Cue::Continue), 1);
}

TEST_F(SoundCuesTest, TheJokersHitAndTheShuffleBallsBlastAreHeard) {
    StartMode(GameType::Cube);
    const int level = 3;
    const float size = Battle().GetSize(level);
    Place(level, {0, Board::kBarrierY + 0.2f + size * 0.5f, 0});
    Settle(1.0f);
    Battle().CutBall(true);
    RunFrames(FramesFor(0.6f));
    Drop();
    ASSERT_TRUE(RunUntil([&] { return Heard(Cue::JokerHit) == 1; }, 3.0f));
    EXPECT_EQ(Heard(Cue::ShuffleBlast), 0);

    Settle(1.5f);
    Battle().CutBall(false);
    RunFrames(FramesFor(0.6f));
    Drop();
    ASSERT_TRUE(RunUntil([&] { return Heard(Cue::ShuffleBlast) == 1; }, 3.0f));
}

TEST_F(SoundCuesTest, TheBarrierOpeningIsHeardWhenItsPlanksGo) {
    StartMode(GameType::Cube);
    PlacePair(7, {0.0f, SpawnY() - 4.0f, 0});
    ASSERT_TRUE(RunUntil([&] { return Battle().mergeCount == 1; }, 2.0f));
    EXPECT_EQ(Heard(Cue::BarrierOpen), 0) << "not yet: the unlock waits for its flight";
    ASSERT_TRUE(RunUntil([&] { return Heard(Cue::BarrierOpen) == 1; }, 4.0f));
}

// The settings' two volumes reach the engine's audio, are kept across a restart, and the sound
// switch still mutes them both; its icon shows the sound is off.
TEST_F(SoundCuesTest, TheVolumesAreSetKeptAndUnderTheSoundSwitch) {
    StartMode(GameType::Cube);
    Click(*Hud().setBtn);
    ASSERT_TRUE(Set().musicSlider && Set().effectsSlider);
    EXPECT_EQ(Set().musicSlider->Value(), game::SetPanel::kDefaultMusicVolume);
    EXPECT_EQ(Set().effectsSlider->Value(), game::SetPanel::kDefaultEffectsVolume);
    Set().musicSlider->SetValue(25);
    Set().effectsSlider->SetValue(40);
    EXPECT_FLOAT_EQ(Audio().MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Audio().EffectsVolume(), 0.4f);
    EXPECT_EQ(engine::Settings::GetString(game::SetPanel::kMusicVolumeKey), "25");
    EXPECT_FLOAT_EQ(Audio().PlayedClips().back().volume, 0.4f) << "heard at its new loudness";
    const int clicks = Heard(Cue::ButtonPress);
    for (int v = 41; v <= 60; ++v)
        Set().effectsSlider->SetValue(v);  // a drag, within one moment
    EXPECT_EQ(Heard(Cue::ButtonPress), clicks) << "a drag is not a buzz of clicks";
    EXPECT_FLOAT_EQ(Audio().EffectsVolume(), 0.6f);
    Set().effectsSlider->SetValue(40);
    EXPECT_FALSE(Active(Set().soundOffMark));
    Click(*Set().soundToggle);
    EXPECT_TRUE(Audio().IsMuted());
    EXPECT_TRUE(Active(Set().soundOffMark));

    RestartGame();
    EXPECT_TRUE(Audio().IsMuted());
    EXPECT_FLOAT_EQ(Audio().MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Audio().EffectsVolume(), 0.4f);
    StartMode(GameType::Cube);
    Click(*Hud().setBtn);
    EXPECT_EQ(Set().musicSlider->Value(), 25);
    EXPECT_TRUE(Active(Set().soundOffMark));
}

// A hand-edited settings file with volumes out of range reads as the nearest volume in it.
TEST_F(SoundCuesTest, StoredVolumesOutOfRangeAreClamped) {
    engine::Settings::SetString(game::SetPanel::kMusicVolumeKey, "250");
    engine::Settings::SetString(game::SetPanel::kEffectsVolumeKey, "-3");
    game::SetPanel::ApplyStoredSound();
    EXPECT_FLOAT_EQ(Audio().MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Audio().EffectsVolume(), 0.0f);
}

}  // namespace
