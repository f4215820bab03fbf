// The dial, the prop packs, the settings and the start overlay, played through the engine:
// every button pressed with the pointer at its place on the screen.
#include <cmath>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/core/Settings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "game/ui/AwardPanel.h"
#include "game/ui/DialItem.h"
#include "game/ui/DialPanel.h"
#include "game/ui/GamePanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/OverPanel.h"
#include "game/ui/PropsItem.h"
#include "game/ui/PropsPanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/StartPanel.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using game::DialPanel;

// fmod keeps the sign of its first argument, so a negative angle needs one turn added: -1260 gives
// -180 and then 180. A negative angle very close to zero can still come out just under a full
// turn, which matters when a value near 0° is compared.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

// The accessors look their panel up on each call and dereference it without a check. The panel
// must therefore exist, and calling an accessor again after RestartGame reaches the panel of the
// new game.
class PanelsTest : public BattleTest {
protected:
    game::GamePanel& Hud() { return *Ui().GamePanel.Get(); }
    DialPanel& Dial() { return *Ui().DialPanel.Get(); }
    game::PropsPanel& Props() { return *Ui().propsPanel.Get(); }
    game::SetPanel& Set() { return *Ui().SetPanel.Get(); }
    game::StartPanel& Start() { return *Ui().StartPanel.Get(); }
    // An empty optional from the pool counts as zero, so a test may ask before any icon has been
    // taken from it.
    int FlyingIcons() {
        auto active = game::ObjectPool::Instance().GetSubPoolActive("DialItem");
        return active ? static_cast<int>(active->size()) : 0;
    }
    // The ball mode behind its start overlay, with the dial opened from the overlay's button.
    void OpenDial() {
        StartMode(GameType::Ball);
        // A failed ASSERT in a helper returns from the helper only. The calling test runs on, with
        // the failure already recorded.
        ASSERT_TRUE(Start().IsShown());
        Click(*Start().dailBtn);
        ASSERT_TRUE(Dial().IsShown());
    }
    // The dial's turn for a segment, run to its end; the frames it took.
    int SpinTo(int segment) {
        // Writing the index by hand fixes the outcome. A press of the spin button leaves the
        // choice to the dial, so a test going that way has to read the index afterwards.
        Dial().index = segment;
        Dial().TurnAnim();
        int frames = 0;
        const float start = Dial().pointer->EulerAngles().z;
        float last = start;
        // The cap ends the loop if the pointer never comes to rest; the result is then 199, far
        // above any expected spin.
        while (frames < 200) {
            RunFrames(1);
            ++frames;
            const float now = Dial().pointer->EulerAngles().z;
            // Rest is recognised by two equal angles in a row, compared exactly. The first five
            // frames are exempt, so a pointer that has not started moving yet is not taken for one
            // that has stopped.
            if (now == last && frames > 5) break;
            last = now;
        }
        // The last frame only observed that nothing moved, so it is not counted: a turn that ends
        // in frame 72 is noticed in frame 73 and reported as 72.
        return frames - 1;
    }
    // A stand-in for the shop screen where the build has none, so its buttons can be pressed.
    game::BasePanel& ShopScreen() {
        // An existing screen is used as it is, so repeated calls in one test return the same
        // panel.
        if (!Ui().ShopPanel) {
            auto& go = World().CreateGameObject("ShopPanel");
            go.AddComponent<engine::ui::CanvasGroup>();
            Ui().ShopPanel = &go.AddComponent<game::ShopPanel>();
            RunFrames(1);
        }
        return *Ui().ShopPanel.Get();
    }
};

// ---- The lucky dial ------------------------------------------------------------------------

struct Segment {
    int index;
    float seconds;
    // Degrees in the range 0 to 360, after the whole turns are taken out. From a start at 180°,
    // segment 4 turns by -1440 - 240 = -1680, which ends at -1500 and wraps to 300.
    float restsAt;
};

TEST_F(PanelsTest, EachSegmentTurnsFourTimesRoundPlusItsShareInItsOwnTime) {
    OpenDial();
    // The time grows by 0.05 s per segment from 1.20 s, so segment 4 takes 1.20 + 4 * 0.05 = 1.40
    // s.
    const Segment segments[] = {{0, 1.20f, 180}, {1, 1.25f, 120}, {2, 1.30f, 60},
                                {3, 1.35f, 0},   {4, 1.40f, 300}, {5, 1.45f, 240}};
    for (const Segment& s : segments) {
        SCOPED_TRACE(s.index);
        EXPECT_FLOAT_EQ(DialPanel::TurnDegrees(s.index), -1440.0f - 60.0f * s.index);
        EXPECT_FLOAT_EQ(DialPanel::TurnSeconds(s.index), s.seconds);
        // Without this the second spin would start where the first one stopped, and the resting
        // angles in the table would not hold.
        Dial().Show();  // the pointer starts every opening at 180°
        EXPECT_NEAR(Wrap360(Dial().pointer->EulerAngles().z), 180.0f, 0.01f);
        EXPECT_NEAR(SpinTo(s.index), FramesFor(s.seconds), 1);
        // Half a degree is added on both sides because segment 3 rests at 0°. A pointer at -0.01°
        // would wrap to 359.99 and miss 0 by a whole turn; shifted, it reads 0.49 against 0.5.
        EXPECT_NEAR(Wrap360(Dial().pointer->EulerAngles().z + 0.5f), s.restsAt + 0.5f, 0.5f);
    }
}

TEST_F(PanelsTest, TheSpinButtonSpinsOnceGrantsThePrizeAsItStartsAndShowsItWhenThePointerStops) {
    OpenDial();
    // A copy, not a reference, so the grant made by the click cannot change the values compared
    // against.
    const game::PlayerInfo before = Data().PlayerInfo();
    Click(*Dial().turn);
    EXPECT_FALSE(Active(Dial().turn)) << "one spin per opening";
    // The outcome is known only after the click. The range has to be asserted before the index is
    // used on the prize list, which would otherwise be read out of bounds.
    const int index = Dial().index;
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 6);
    // One prize raises one counter. The three checks below add the amount where the type matches
    // and zero elsewhere, so a grant to the wrong counter fails as well.
    const game::DialInfo& prize = *game::StaticData::Instance().GetDialInfoList()[index];
    const int given = prize.Num;
    // Granted (and saved) at once, so a spin cut short still pays, and counted at once.
    EXPECT_EQ(Data().PlayerInfo().Gold,
              before.Gold + (prize.AwardType == game::AwardType::Gold ? given : 0));
    EXPECT_EQ(Data().PlayerInfo().SmokeBallCount,
              before.SmokeBallCount + (prize.AwardType == game::AwardType::SmokeBall ? given : 0));
    EXPECT_EQ(Data().PlayerInfo().HeavyBallCount,
              before.HeavyBallCount + (prize.AwardType == game::AwardType::HeavyBall ? given : 0));
    EXPECT_EQ(Dial().goldText->GetText(), std::to_string(Data().PlayerInfo().Gold));
    EXPECT_EQ(FlyingIcons(), 0) << "the icons fly when the pointer stops";
    // Two frames beyond the turn's own time absorb rounding and leave room for the icons to be
    // spawned.
    RunFrames(FramesFor(DialPanel::TurnSeconds(index)) + 2);
    EXPECT_EQ(FlyingIcons(), given);
    EXPECT_EQ(Dial().goldText->GetText(), std::to_string(Data().PlayerInfo().Gold));
    EXPECT_FALSE(Active(Dial().turn)) << "still hidden until the dial is shown again";
    Click(*Dial().exit);
    EXPECT_FALSE(Dial().IsShown());
    Dial().Show();
    EXPECT_TRUE(Active(Dial().turn));
}

TEST_F(PanelsTest, AGoldPrizeOfTwentySendsTwentyIconsToTheCounterThatGoBackAfterASecond) {
    OpenDial();
    // The counts below rest on this row of the table; if the data changes, the test stops here and
    // not at a puzzling icon count.
    ASSERT_EQ(game::StaticData::Instance().GetDialInfoList()[2]->Num, 20);
    SpinTo(2);
    ASSERT_EQ(FlyingIcons(), 20);
    // The list is copied before the loop. Its size was asserted just above, so the empty fallback
    // cannot make the loop pass by skipping it.
    const std::vector<engine::GameObject*> icons =
        game::ObjectPool::Instance()
            .GetSubPoolActive("DialItem")
            .value_or(std::vector<engine::GameObject*>{});
    for (engine::GameObject* icon : icons) {
        const engine::Vector3 local = icon->GetTransform().LocalPosition();
        // The position is local to the award object, so the icons start scattered in a square
        // reaching 200 units to either side of it.
        EXPECT_LE(std::abs(local.x), 200.0f);
        EXPECT_LE(std::abs(local.y), 200.0f);
        EXPECT_EQ(icon->GetTransform().Parent(), Dial().award.Get());
    }
    // SpinTo returns about a frame after the pointer stops, so the icons are barely older than
    // zero here. The two waits look at them at roughly 0.9 s and 1.05 s, on either side of their
    // one second.
    RunFrames(FramesFor(0.9f));
    EXPECT_EQ(FlyingIcons(), 20) << "still flying";
    RunFrames(FramesFor(0.15f));
    EXPECT_EQ(FlyingIcons(), 0) << "each icon lives one second";
}

TEST_F(PanelsTest, ClosingTheDialDuringTheSpinStillGrantsThePrize) {
    OpenDial();
    const int gold = Data().PlayerInfo().Gold;
    Dial().index = 4;  // 100 gold
    Dial().TurnAnim();
    // Twenty frames fall well inside the 1.40 s that segment 4 needs, so the dial is closed while
    // the pointer is still turning.
    RunFrames(20);
    Click(*Dial().exit);
    EXPECT_FALSE(Dial().IsShown());
    // This waits past the point where the turn would have ended. The exact sum below then also
    // rules out a second grant at that moment.
    RunFrames(FramesFor(1.5f));
    EXPECT_EQ(Data().PlayerInfo().Gold, gold + 100);
}

TEST_F(PanelsTest, AShortTableGrantsNothingOnAMissingSegmentButRefreshesTheGold) {
    OpenDial();
    auto& table = game::StaticData::Instance().dialInfoDic;
    table.Clear();
    // Two rows remain for six segments, so segment 4 finds no prize.
    table.TryAdd(1, game::DialInfo{1, game::AwardType::Gold, 50});
    table.TryAdd(2, game::DialInfo{2, game::AwardType::Gold, 20});
    // The gold is written straight to the player data after the dial has opened, so the 7 on the
    // label at the end has to come from a later refresh.
    Data().PlayerInfo().Gold = 7;
    const int smoke = Data().PlayerInfo().SmokeBallCount;
    SpinTo(4);
    EXPECT_EQ(Data().PlayerInfo().Gold, 7);
    EXPECT_EQ(Data().PlayerInfo().SmokeBallCount, smoke);
    EXPECT_EQ(FlyingIcons(), 0);
    EXPECT_EQ(Dial().goldText->GetText(), "7");
}

TEST_F(PanelsTest, TheDesktopHasNoAdvertSoTheAdvertFormOfTheSpinButtonBlocksIt) {
    OpenDial();
    // Called by hand, because a normal opening leaves the button pressable, as the spin tests rely
    // on.
    Dial().UpdateADBtn();
    EXPECT_FALSE(Dial().turn->IsInteractable());
    EXPECT_TRUE(Active(Dial().adIcon)) << "rewarded paths are free here, and say so";
}

// ---- The start overlay ---------------------------------------------------------------------

TEST_F(PanelsTest, TheOverlaysDialButtonStartsTheCooldownAndTheLabelCountsItDown) {
    StartMode(GameType::Ball);
    EXPECT_TRUE(Start().dailBtn->IsInteractable());
    EXPECT_EQ(Start().time->GetText(), "");
    Click(*Start().dailBtn);
    EXPECT_TRUE(Dial().IsShown());
    EXPECT_FALSE(Start().dailBtn->IsInteractable());
    const std::string label = Start().time->GetText();
    // The cooldown is thirty minutes. The click itself may let enough time pass for the label to
    // lose its first second, so both readings are accepted.
    EXPECT_TRUE(label == "30:00" || label == "29:59") << label;
    Click(*Start().dailBtn);  // under the dial: the dial's own controls take it
    EXPECT_TRUE(Dial().IsShown());
}

TEST_F(PanelsTest, TheOverlaysPlayAndShopButtons) {
    StartMode(GameType::Ball);
    game::BasePanel& shop = ShopScreen();
    Start().Show();  // the shop button appears with a shop screen
    ASSERT_TRUE(Active(Start().shopBtn));
    Click(*Start().shopBtn);
    EXPECT_TRUE(shop.IsShown());
    shop.Close();
    // The prop buttons stay hidden while the overlay is up. Checking that first makes their
    // appearance after the start button an effect of the press.
    EXPECT_FALSE(Active(Hud().leftProp));
    Click(*Start().startBtn);
    EXPECT_FALSE(Start().IsShown());
    EXPECT_TRUE(Active(Hud().leftProp));
    EXPECT_TRUE(Active(Hud().rightProp));
    EXPECT_TRUE(Active(Hud().shopBtn));
    EXPECT_FALSE(Active(Hud().propsBtn));
}

// ---- The HUD's buttons ---------------------------------------------------------------------

TEST_F(PanelsTest, HudShopButtonOpensTheShopWithoutPausing) {
    StartMode(GameType::Ball);
    game::BasePanel& shop = ShopScreen();
    Click(*Start().startBtn);
    ASSERT_TRUE(Active(Hud().shopBtn));
    Click(*Hud().shopBtn);
    EXPECT_TRUE(shop.IsShown());
    // Opening the shop differs here from the settings and the restart question, which both pause
    // the battle.
    EXPECT_FALSE(Battle().isPause);
}

struct ModeButtons {
    GameType mode;
    // The props flag stands for the left and the right prop button together. In the table below,
    // home and classicHome exclude each other: one of the two is set per mode.
    bool shop, props, preview, gold, home, classicHome;
};

// The base is already a googletest fixture, so only the parameter interface is mixed in;
// TestWithParam would bring a second Test base.
class HudByMode : public PanelsTest, public ::testing::WithParamInterface<ModeButtons> {};

TEST_P(HudByMode, ShowsTheButtonsOfItsMode) {
    const ModeButtons& m = GetParam();
    // The screen is made before the mode starts, so a hidden shop button is down to the mode and
    // not to the lack of a shop.
    ShopScreen();
    StartMode(m.mode);
    // Ball mode waits behind the start overlay, and its HUD buttons appear only once that is
    // dismissed.
    if (m.mode == GameType::Ball) Click(*Start().startBtn);
    EXPECT_EQ(Active(Hud().shopBtn), m.shop);
    EXPECT_EQ(Active(Hud().leftProp), m.props);
    EXPECT_EQ(Active(Hud().rightProp), m.props);
    EXPECT_FALSE(Active(Hud().propsBtn)) << "nothing shows the prop-pack button";
    EXPECT_EQ(Active(Hud().nextPreview), m.preview);
    EXPECT_EQ(Active(Hud().homeBtn), m.home);
    EXPECT_EQ(Active(Hud().classicHomeBtn), m.classicHome);
    EXPECT_TRUE(Active(Hud().setBtn));
    EXPECT_TRUE(Active(Hud().startAgainBtn));
}

// The mode's name becomes part of the test name, so it must be unique among the rows and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, HudByMode,
    ::testing::Values(ModeButtons{GameType::Ball, true, true, true, true, true, false},
                      ModeButtons{GameType::Cube, false, true, true, false, true, false},
                      ModeButtons{GameType::CubeSZ, false, true, true, false, true, false},
                      ModeButtons{GameType::Classic, false, false, false, false, false, true}),
    [](const auto& p) { return std::string(app::ModeName(p.param.mode)); });

TEST_F(PanelsTest, RestartButtonsAskThenRestartOrGoBack) {
    StartMode(GameType::Cube);
    // A score that is not zero tells the two answers apart: going back must keep the 12,
    // confirming must clear it.
    Model().Score = 12;
    Click(*Hud().startAgainBtn);
    EXPECT_TRUE(Active(Hud().ReopenPanel));
    EXPECT_TRUE(Battle().isPause);
    Click(*Hud().backBtn);
    EXPECT_FALSE(Active(Hud().ReopenPanel));
    EXPECT_FALSE(Battle().isPause);
    EXPECT_EQ(Model().Score, 12);
    Click(*Hud().startAgainBtn);
    Click(*Hud().confirm);
    EXPECT_FALSE(Active(Hud().ReopenPanel));
    EXPECT_EQ(Model().Score, 0);
    EXPECT_FALSE(Battle().isPause);
}

TEST_F(PanelsTest, HomeButtonsGoBackToTheModeChoice) {
    for (GameType mode : {GameType::Cube, GameType::Classic}) {
        StartMode(mode);
        // The cast makes the whole conditional a Component reference, so the two buttons need not
        // share a type.
        Click(mode == GameType::Classic ? static_cast<engine::Component&>(*Hud().classicHomeBtn)
                                        : *Hud().homeBtn);
        EXPECT_TRUE(Ui().HomePanel->IsShown()) << app::ModeName(mode);
        EXPECT_FALSE(Hud().IsShown());
    }
}

TEST_F(PanelsTest, ThePropPackButtonWouldOpenThePacks) {
    StartMode(GameType::Cube);
    Hud().propsBtn->GetGameObject().SetActive(true);  // nothing in the game shows it
    Click(*Hud().propsBtn);
    EXPECT_TRUE(Props().IsShown());
}

// ---- Prop packs ----------------------------------------------------------------------------

TEST_F(PanelsTest, PackCellsShowMixedAndSinglePacksWithPricesAndNames) {
    StartMode(GameType::Cube);
    Props().Show();
    game::PropsItem& smoke = *Props().itemList[0].Get();  // 3 smoke balls
    EXPECT_TRUE(Active(smoke.single));
    EXPECT_FALSE(Active(smoke.smokeBallImage));
    EXPECT_FALSE(Active(smoke.heavyBallImage));
    // A pack with one kind of ball borrows the sprite of that kind's image, although the image
    // itself is hidden in such a cell.
    EXPECT_EQ(smoke.single->GetSprite(), smoke.smokeBallImage->GetSprite());
    EXPECT_EQ(smoke.singleText->GetText(), "X3");
    EXPECT_EQ(smoke.price->GetText(), "¥ 6");
    EXPECT_EQ(smoke.name->GetText(), "Smoke Pack");
    game::PropsItem& heavy = *Props().itemList[1].Get();
    EXPECT_EQ(heavy.single->GetSprite(), heavy.heavyBallImage->GetSprite());
    game::PropsItem& combo = *Props().itemList[2].Get();  // 3 and 3
    EXPECT_FALSE(Active(combo.single));
    EXPECT_TRUE(Active(combo.smokeBallImage));
    EXPECT_TRUE(Active(combo.heavyBallImage));
    EXPECT_EQ(combo.smokeBallCountText->GetText(), "X3");
    EXPECT_EQ(combo.heavyBallCountText->GetText(), "X3");
    EXPECT_EQ(combo.price->GetText(), "¥ 12");
}

TEST_F(PanelsTest, PressingAPackSelectsItAndSaysPacksCannotBeBoughtHere) {
    StartMode(GameType::Cube);
    Props().Show();
    const int smoke = Data().PlayerInfo().SmokeBallCount;
    Click(*Props().buyBtn[2]);
    EXPECT_EQ(Props().buyIndex, 2);
    // There is one selection marker, and it is moved under the pressed button.
    EXPECT_EQ(Props().selection->GetTransform().Parent(), &Props().buyBtn[2]->GetTransform());
    EXPECT_NE(Props().notice->GetText().find("cannot be bought in this version"),
              std::string::npos);
    EXPECT_EQ(Data().PlayerInfo().SmokeBallCount, smoke) << "pressing grants nothing";
    Click(*Props().closeBtn);
    EXPECT_FALSE(Props().IsShown());
}

TEST_F(PanelsTest, BuyCallbackGrantsTheSelectedPackAndAnnouncesItAndNothingOutOfRange) {
    StartMode(GameType::Cube);
    Props().Show();
    const int smoke = Data().PlayerInfo().SmokeBallCount;
    const int heavy = Data().PlayerInfo().HeavyBallCount;
    // Buy only selects the pack and BuyCallback pays it out, so the grant depends on the selection
    // made just before.
    Props().Buy(3);  // 10 and 10
    Props().BuyCallback();
    EXPECT_EQ(Data().PlayerInfo().SmokeBallCount, smoke + 10);
    EXPECT_EQ(Data().PlayerInfo().HeavyBallCount, heavy + 10);
    EXPECT_TRUE(Ui().AwardPanel->IsShown());
    EXPECT_EQ(Ui().AwardPanel->smokeBallText->GetText(), "X10");
    // The new count must also have reached the saved archive, not just the data in memory.
    EXPECT_NE(ArchiveText().find("\"SmokeBallCount\":" + std::to_string(smoke + 10)),
              std::string::npos);
    // The valid packs are 0 to 3, so these are the nearest values outside at either end. The count
    // has to stay at the one grant made above.
    for (int outside : {-1, 4}) {
        Props().Buy(outside);
        Props().BuyCallback();
        EXPECT_EQ(Data().PlayerInfo().SmokeBallCount, smoke + 10) << outside;
    }
}

// ---- Settings ------------------------------------------------------------------------------

TEST_F(PanelsTest, SettingsOpenPausedAndTheVibrationSwitchSavesOnlyAChangeAndMovesItsKnob) {
    StartMode(GameType::Cube);
    Data().PlayerInfo().IsShake = true;
    // Read before the panel opens, when the knob is still at its off position. With the saved
    // setting on, it has to show at the mirrored x, and it returns here once switched off.
    const float knobX = Set().switchImage->GetTransform().LocalPosition().x;
    Click(*Hud().setBtn);
    EXPECT_TRUE(Set().IsShown());
    EXPECT_TRUE(Battle().isPause);
    EXPECT_TRUE(Set().toggle->IsOn()) << "the switch follows the saved setting";
    EXPECT_FLOAT_EQ(Set().switchImage->GetTransform().LocalPosition().x, -knobX);

    // Showing again changes nothing, so nothing is written (the writer has landed every save
    // before the file goes, and would have landed one of Show's before the check).
    engine::FileWriter::FlushCurrent();
    std::filesystem::remove(DataDir() / "persistentInfo.json");
    Set().Show();
    engine::FileWriter::FlushCurrent();
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "persistentInfo.json"));

    Click(*Set().toggle);
    EXPECT_FALSE(Data().PlayerInfo().IsShake);
    EXPECT_NE(ArchiveText().find("\"IsShake\":false"), std::string::npos);
    EXPECT_FLOAT_EQ(Set().switchImage->GetTransform().LocalPosition().x, knobX);
}

TEST_F(PanelsTest, TheBackButtonClosesSettingsAndResumesPlay) {
    StartMode(GameType::Cube);
    Click(*Hud().setBtn);
    ASSERT_TRUE(Battle().isPause);
    Click(*Set().back);
    EXPECT_FALSE(Set().IsShown());
    EXPECT_FALSE(Battle().isPause);
    // A successful release empties the held slot, so a null cube shows that the drop was taken.
    Drop();
    EXPECT_EQ(Battle().cube.Get(), nullptr) << "the board takes drops again";
}

TEST_F(PanelsTest, TheSoundSwitchMutesEverySoundAndIsKeptAcrossARestart) {
    StartMode(GameType::Cube);
    Click(*Hud().setBtn);
    ASSERT_TRUE(Set().soundToggle->IsOn());
    // Here the position is read with the switch on, so it is the off state that lies at the
    // mirrored x.
    const float knobX = Set().soundSwitchImage->GetTransform().LocalPosition().x;
    Click(*Set().soundToggle);
    EXPECT_TRUE(engine::Audio::Current()->IsMuted());
    EXPECT_EQ(engine::Settings::GetString(game::SetPanel::kSoundKey), "0");
    EXPECT_FLOAT_EQ(Set().soundSwitchImage->GetTransform().LocalPosition().x, -knobX);
    Click(*Set().back);
    PlacePair(2, {0.0f, 1.0f, 0});
    // The merge has to be seen to happen; otherwise the silence checked next would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return Battle().mergeCount == 1; }, 1.0f));
    EXPECT_EQ(Played("ball_boom"), 0) << "a merge while muted is silent";

    RestartGame();
    // Checked before the settings are opened, so the stored mute has to be applied when the game
    // starts and not when the panel is shown.
    EXPECT_TRUE(engine::Audio::Current()->IsMuted());
    StartMode(GameType::Cube);
    Click(*Hud().setBtn);
    EXPECT_FALSE(Set().soundToggle->IsOn());
    Click(*Set().soundToggle);
    EXPECT_FALSE(engine::Audio::Current()->IsMuted());
    Click(*Set().back);
    PlacePair(2, {0.0f, 1.0f, 0});
    ASSERT_TRUE(RunUntil([&] { return Battle().mergeCount == 1; }, 1.0f));
    EXPECT_EQ(Played("ball_boom"), 1);
}

// ---- The next-body preview -----------------------------------------------------------------

TEST_F(PanelsTest, ThePreviewAlwaysNamesTheBodyThatComesNext) {
    StartMode(GameType::CubeSZ);
    for (int drop = 0; drop < 40; ++drop) {
        SCOPED_TRACE(drop);
        ASSERT_TRUE(Battle().hasUpcomingLevel);
        // Taken before the drop, because the release makes this the held body and queues another.
        const int shown = Battle().upcomingLevel;
        ASSERT_EQ(Hud().nextText->GetText(), game::GamePanel::NumberText(shown));
        // Kept only to compare identity: a release has worked once a different body is held.
        Cube* held = Battle().cube.Get();
        ASSERT_NE(held, nullptr);
        // Spread the drops so the pile stays low; where it has grown up to the held body the
        // release is refused, and the next spot along is tried.
        bool released = false;
        for (int spot = 0; spot < 5 && !released && !Ui().OverPanel->IsShown(); ++spot) {
            // The spots run over five columns from -100 to 100 in steps of 50. Drop 3 tries 50
            // first, then 100, then wraps round to -100.
            const Vector2 at = BoardPoint(static_cast<float>((drop + spot) % 5 - 2) * 50.0f);
            PointerDown(BoardPoint());
            PointerMove(at);
            PointerUp(at);
            // The slot can be empty between two bodies, so it must be filled and hold another body
            // before the release counts. A refused one keeps the old body and times out after a
            // second.
            released = RunUntil([&] { return Battle().cube && Battle().cube.Get() != held; }, 1.0f);
        }
        // A full board ends the test early without failing it; the drops made so far have been
        // checked.
        if (Ui().OverPanel->IsShown()) break;
        ASSERT_TRUE(released);
        EXPECT_EQ(Battle().cube->levelNum, shown);
    }
}

TEST_F(PanelsTest, ALevelChangeARestartAndAContinueDrawTheQueuedBodyAgainAtOnce) {
    StartMode(GameType::Cube);
    // NextLevel moves on from the current level, so 19 is set to arrive at 20, whose bodies are
    // far larger than those of level 1.
    Model().Level = 19;
    Battle().NextLevel();  // level 20: bodies of 14 to 18
    EXPECT_GE(Battle().upcomingLevel, 14);
    EXPECT_EQ(Hud().nextText->GetText(), game::GamePanel::NumberText(Battle().upcomingLevel));
    RunFrames(FramesFor(4.0f));  // the pan, then the level starts with the previewed body

    // The queue still holds a body of 14 or more at this point. A restart at level 1 that kept it
    // would break the limit of 2 below.
    Model().Level = 1;
    Click(*Hud().startAgainBtn);
    Click(*Hud().confirm);
    EXPECT_LE(Battle().upcomingLevel, 2) << "a restart draws for the level it plays";
    EXPECT_LE(Battle().cube->levelNum, 2);

    // Read before the continue, which brings this body into play and queues a new one; the label
    // must then match the new one.
    const int previewed = Battle().upcomingLevel;
    Battle().CleanGlobule();
    EXPECT_EQ(Battle().cube->levelNum, previewed) << "the continue brings what was shown";
    EXPECT_EQ(Hud().nextText->GetText(), game::GamePanel::NumberText(Battle().upcomingLevel));
}

}  // namespace
}  // namespace battletest
