// What the screens tell and let the player do, played through the engine: the HUD's buttons under
// the ball mode's start overlay, counters that follow every change at once, the next body as it
// will look, why a buy or a release is refused, the way home from the back-key dialog, and a dial
// prize that cannot be lost.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshFilter.h"
#include "game/battle/ReleaseRefusal.h"
#include "game/foundation/ObjectPool.h"
#include "game/ui/DialPanel.h"
#include "game/ui/ExitPanel.h"
#include "game/ui/GamePanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/OverPanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/StartPanel.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

using battletest::FramesFor;
using engine::Vector2;
using engine::Vector3;
using game::Cube;
using game::GameType;

// Drives the panels and the battle with clicks, drops and the back key, then compares texts,
// active states and saved data with what the player should find. The helpers reach the panels,
// build a board with a known body on it and look into the saved board and the pool of flying
// icons. A typical test sets the player's data, starts a mode, waits for the held body if it needs
// one, acts and lets frames pass, since spawning, fading and flying take time. Data that a panel
// shows is set before the panel opens, except where the test is about counters following a change.
class PlayerFeedbackTest : public battletest::BattleTest {
protected:
    game::GamePanel& Hud() { return *Ui().GamePanel.Get(); }
    game::StartPanel& Start() { return *Ui().StartPanel.Get(); }
    game::DialPanel& Dial() { return *Ui().DialPanel.Get(); }
    game::ExitPanel& Exit() { return *Ui().ExitPanel.Get(); }
    game::ShopPanel& Shop() { return *Ui().ShopPanel.Get(); }
    game::PlayerInfo& Player() { return Data().PlayerInfo(); }

    // A board mode with its first held body in place and one free body on the pile.
    Cube& PlayWithABodyOnThePile(GameType mode) {
        StartMode(mode);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns a Cube&.
        EXPECT_TRUE(RunUntil([&] { return Battle().cube.Get() != nullptr; }, 1.0f));
        // ExitHome looks for level 6 in the saved board, so the two numbers must change together.
        Cube& placed = Place(6, {1.5f, SpawnY() - 6.0f, 0.0f});
        Settle(1.0f);
        return placed;
    }
    bool SavedBoardHasLevel(int level) {
        const auto& list = Model().CubeDataList;
        // With no saved board there is no level to find, so a test that expects one fails cleanly
        // instead of reading an empty optional.
        if (!list) return false;
        for (const game::CubeInfo& c : *list)
            if (c.level == level) return true;
        return false;
    }
    // A pool without such a part gives no list at all; that is turned into an empty one, so
    // callers need only ask empty().
    std::vector<engine::GameObject*> FlyingIcons() {
        return game::ObjectPool::Instance()
            .GetSubPoolActive("DialItem")
            .value_or(std::vector<engine::GameObject*>{});
    }
    // The plain distance in x and y, not its square; a difference in depth does not count.
    static float Distance2(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

// ---- No dead controls under the start overlay ----------------------------------------------

struct OverlayButton {
    const char* name;
    // A pointer to the member and not to a button, since the table is built before any panel
    // exists. The test applies it to the running game's HUD.
    engine::Ref<engine::ui::Button> game::GamePanel::*button;
};

class UnderTheOverlay : public PlayerFeedbackTest,
                        public ::testing::WithParamInterface<OverlayButton> {};

// Each of the HUD's buttons that shows through the "Ready?" overlay answers a click there.
TEST_P(UnderTheOverlay, TheHudsButtonWorks) {
    StartMode(GameType::Ball);
    ASSERT_TRUE(Start().IsShown());
    engine::ui::Button& button = *(Hud().*GetParam().button).Get();
    ASSERT_TRUE(Active(&button.GetGameObject()));
    // The name also chooses the expectations below, so a new row in the table needs a branch of
    // its own here.
    const std::string name = GetParam().name;
    Click(button);
    if (name == "home") {
        EXPECT_TRUE(Ui().HomePanel->IsShown());
        EXPECT_FALSE(Hud().IsShown());
        EXPECT_FALSE(Start().IsShown()) << "the overlay leaves with the game";
    } else if (name == "settings") {
        EXPECT_TRUE(Ui().SetPanel->IsShown());
    } else if (name == "restart") {
        EXPECT_TRUE(Active(Hud().ReopenPanel));
        EXPECT_FALSE(Start().IsShown()) << "the question is not asked under the overlay";
        // The back button answers the restart question with no, so the game still waits at its
        // start.
        Click(*Hud().backBtn);
        EXPECT_FALSE(Active(Hud().ReopenPanel));
        EXPECT_TRUE(Start().IsShown()) << "the overlay is back with the answer";
    } else if (name == "shop") {
        EXPECT_TRUE(Shop().IsShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, UnderTheOverlay,
                         ::testing::Values(OverlayButton{"home", &game::GamePanel::homeBtn},
                                           OverlayButton{"settings", &game::GamePanel::setBtn},
                                           OverlayButton{"restart",
                                                         &game::GamePanel::startAgainBtn},
                                           OverlayButton{"shop", &game::GamePanel::shopBtn}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(PlayerFeedbackTest, TheOverlayStillKeepsPressesOffTheBoard) {
    StartMode(GameType::Ball);
    // The body is held already while the overlay is up. Without it the press would have nothing to
    // release and the test would pass for no reason.
    ASSERT_TRUE(RunUntil([&] { return Battle().cube.Get() != nullptr; }, 1.0f));
    // Remembered by address: after a release the held body would be gone or be another one.
    Cube* held = Battle().cube.Get();
    Drop();
    Settle(0.5f);
    EXPECT_EQ(Battle().cube.Get(), held) << "a press on the shade drops nothing";
    EXPECT_TRUE(Start().IsShown());
}

// ---- Counters follow every change ----------------------------------------------------------

TEST_F(PlayerFeedbackTest, TheHudCountsADialPrizeTheFrameItIsGranted) {
    StartMode(GameType::Ball);
    Click(*Start().dailBtn);
    const int gold = Player().Gold;
    // The segment is set by hand and TurnAnim called directly, past the turn button, which picks a
    // segment of its own.
    Dial().index = 4;  // 100 gold
    Dial().TurnAnim();
    RunFrames(1);
    // One frame is all the HUD gets, so its counter cannot wait for the dial's animation to end.
    EXPECT_EQ(Hud().gold->GetText(), std::to_string(gold + 100));
    Settle(2.0f);
    Click(*Dial().exit);
    Click(*Start().startBtn);
    // The same sum after the dial has closed and play has begun: the prize is not added a second
    // time.
    EXPECT_EQ(Hud().gold->GetText(), std::to_string(gold + 100));
    // Changed anywhere else, the counters follow from the next frame on.
    Player().Gold = 1234;
    Player().HeavyBallCount = 7;
    RunFrames(1);
    EXPECT_EQ(Hud().gold->GetText(), "1234");
    EXPECT_EQ(Hud().rightPropText->GetText(), "X7");
}

struct PrizeFlight {
    // The index into the dial's table, written straight to Dial().index.
    int segment;
    const char* counter;
};

class DialPrizeFlight : public PlayerFeedbackTest,
                        public ::testing::WithParamInterface<PrizeFlight> {};

// The icons of a prize fly to the dial's counter of that prize, which shows the new amount.
TEST_P(DialPrizeFlight, IconsLandOnTheCounterOfTheirKind) {
    StartMode(GameType::Ball);
    Click(*Start().dailBtn);
    const std::string counter = GetParam().counter;
    // Any name other than the first two falls through to the heavy ball's counter, so a new kind
    // of prize needs its own case here.
    engine::Transform* target = counter == "gold"        ? Dial().gold.Get()
                                : counter == "smokeBall" ? Dial().smokeBall.Get()
                                                         : Dial().heavyBall.Get();
    ASSERT_NE(target, nullptr);
    Dial().index = GetParam().segment;
    Dial().TurnAnim();
    // The wait for the first icon starts the clock for the next step, so the time before take-off
    // does not matter.
    ASSERT_TRUE(RunUntil([&] { return !FlyingIcons().empty(); }, 2.0f));
    Settle(0.93f);  // just before they land
    // Icons that have landed leave the active pool. If the flight became shorter than the wait
    // above, the list would be empty and the loop would check nothing.
    ASSERT_FALSE(FlyingIcons().empty());
    for (engine::GameObject* icon : FlyingIcons())
        EXPECT_LT(Distance2(icon->GetTransform().Position(), target->Position()), 12.0f) << counter;
    // All three counters are compared with the data whichever prize was won, so an amount shown on
    // the wrong counter fails as well.
    EXPECT_EQ(Dial().goldText->GetText(), std::to_string(Player().Gold));
    // append rather than "X" + ...: GCC 12 at -O3 warns falsely there (-Wrestrict, GCC bug
    // 105329).
    EXPECT_EQ(Dial().smokeBallText->GetText(),
              std::string("X").append(std::to_string(Player().SmokeBallCount)));
    EXPECT_EQ(Dial().heavyBallText->GetText(),
              std::string("X").append(std::to_string(Player().HeavyBallCount)));
}

// The shipped table: segment 0 is 50 gold, 1 one smoke ball, 3 one heavy ball.
INSTANTIATE_TEST_SUITE_P(Prizes, DialPrizeFlight,
                         ::testing::Values(PrizeFlight{0, "gold"}, PrizeFlight{1, "smokeBall"},
                                           PrizeFlight{3, "heavyBall"}),
                         [](const auto& c) { return std::string(c.param.counter); });

// ---- NEXT shows the next body as it will look ----------------------------------------------

class NextBody : public PlayerFeedbackTest, public ::testing::WithParamInterface<GameType> {};

// What NEXT shows is then what the player holds: same mesh (the chosen ball style, a cube), same
// decal (a number, or the plain colour of a colour cube), same colour.
TEST_P(NextBody, TheBodyNextShowsIsTheBodyThatComes) {
    const GameType mode = GetParam();
    Player().BallIDList = std::vector<int>{201, 203};
    // A style other than 201, the first one owned, so the preview has to follow the player's
    // choice.
    Player().SelectBallID = 203;
    StartMode(mode);
    // Only the ball mode has a start overlay, and it keeps presses off the board, so it must go
    // before the drop below.
    if (mode == GameType::Ball) Click(*Start().startBtn);
    ASSERT_TRUE(RunUntil([&] { return Battle().cube.Get() != nullptr; }, 1.0f));
    // The HUD keeps one preview body for each shape. The mode decides which is shown, and the
    // other must be hidden.
    Cube* shown = (mode == GameType::Ball ? Hud().nextBall : Hud().nextCube).Get();
    Cube* other = (mode == GameType::Ball ? Hud().nextCube : Hud().nextBall).Get();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(Active(&shown->GetGameObject()));
    EXPECT_FALSE(Active(&other->GetGameObject()));
    EXPECT_TRUE(Active(Hud().nextView));
    EXPECT_FALSE(Active(Hud().nextText)) << "the body carries its own number, or only colour";
    // Read before the drop, because the battle then moves on to the body after this one.
    const int level = Battle().upcomingLevel;
    EXPECT_EQ(shown->levelNum, level);
    // The look is noted now, as the preview may change once the body is dropped. Mesh and decal
    // are compared by address, so equal means the very same resource; the colour is a copy.
    const engine::Mesh* mesh = shown->mesh->mesh;
    const engine::Texture* decal = shown->material()->mainTexture;
    const engine::Color colour = shown->material2()->color;

    Settle(0.5f);
    Cube* first = Battle().cube.Get();
    Drop();
    // After the release there may be no held body for a while, so both the empty state and the old
    // body have to be ruled out.
    ASSERT_TRUE(RunUntil([&] { return Battle().cube && Battle().cube.Get() != first; }, 1.0f));
    ASSERT_EQ(Battle().cube->levelNum, level);
    Settle(0.5f);  // the new body's colour fades in
    Cube& next = *Battle().cube.Get();
    EXPECT_EQ(mesh, next.mesh->mesh);
    EXPECT_EQ(decal, next.material()->mainTexture);
    EXPECT_EQ(colour, next.material2()->color);
    if (mode == GameType::Ball) {
        // Ties style 203 to its mesh by name. The comparison above would also pass if the preview
        // and the held body were wrong in the same way.
        EXPECT_EQ(mesh, engine::Resources::Load<engine::Mesh>("Cube/Ball/ball_planet"));
    }
    if (mode == GameType::Cube) {
        EXPECT_EQ(decal, Battle().GetTexture(1)) << "a colour cube wears no number";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, NextBody,
                         ::testing::Values(GameType::Ball, GameType::Cube, GameType::CubeSZ),
                         [](const auto& c) { return std::string(app::ModeName(c.param)); });

// ---- A refused buy says why -----------------------------------------------------------------

struct Refusal {
    const char* name;
    int gold;
    // True gives the player the styles 201 to 206, false only 201.
    bool allBallsOwned;
    // The shop opens on the balls; the test clicks the right button to reach the skins.
    bool skinPage;
    bool allSkinsOwned;
    const char* note;  // empty: the buy can be made
};

class ShopRefusal : public PlayerFeedbackTest, public ::testing::WithParamInterface<Refusal> {};

// Gold and owned items are written before the game starts, so the shop already finds them when it
// opens. The page is then turned if the case asks for it, and the note is read without trying to
// buy.
TEST_P(ShopRefusal, TheNoteUnderBuySaysWhyItCannotBePressed) {
    const Refusal& r = GetParam();
    Player().Gold = r.gold;
    Player().BallIDList =
        r.allBallsOwned ? std::vector<int>{201, 202, 203, 204, 205, 206} : std::vector<int>{201};
    Player().SkinIDList =
        r.allSkinsOwned ? std::vector<int>{301, 302, 303, 304, 305, 306} : std::vector<int>{301};
    StartMode(GameType::Ball);
    Click(*Start().shopBtn);
    if (r.skinPage) Click(*Shop().rightBtn);
    EXPECT_EQ(Shop().buyNote->GetText(), r.note);
    // Note and button must agree: the button works exactly when there is nothing to explain. A
    // refusal without a reason fails, and so does a reason beside a working button.
    EXPECT_EQ(Shop().buy->IsInteractable(), std::string(r.note).empty());
}

// The price is tested on both sides: 499 gold is one short and 500 is enough. With all balls owned
// and only 10 gold, ownership is the reason given, since more gold would not help.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopRefusal,
    ::testing::Values(Refusal{"Short", 499, false, false, false, "500 gold needed"},
                      Refusal{"ShortOnSkins", 0, false, true, false, "500 gold needed"},
                      Refusal{"AllBalls", 5000, true, false, false, "All balls owned"},
                      Refusal{"AllBallsAndShort", 10, true, false, false, "All balls owned"},
                      Refusal{"AllSkins", 5000, false, true, true, "All skins owned"},
                      Refusal{"Buyable", 500, false, false, false, ""}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(PlayerFeedbackTest, TheNoteFollowsTheGoldButton) {
    Player().Gold = 400;
    StartMode(GameType::Ball);
    Click(*Start().shopBtn);
    EXPECT_EQ(Shop().buyNote->GetText(), "500 gold needed");
    // The player is 100 short, so the button must grant at least that much. The shop stays open
    // all the while, so the note has to change in place.
    Click(*Shop().addGold);
    EXPECT_EQ(Shop().buyNote->GetText(), "");
    EXPECT_TRUE(Shop().buy->IsInteractable());
}

// ---- A refused release shows the body in the way ---------------------------------------------

TEST_F(PlayerFeedbackTest, ARefusedReleaseFlashesTheBodyInTheWay) {
    Cube& inTheWay = BodyInTheWayOfTheHeld();
    Cube* held = Battle().cube.Get();
    const int level = inTheWay.levelNum;
    // A second body of the same level has the same colour but stands off to the side, so a flash
    // applied by level or by colour instead of by body would be caught.
    Cube& aside = PlaceFixed(level, {-2.2f, SpawnY() - 6.0f, 0.0f});
    Settle(0.2f);
    const engine::Color own = Battle().GetColor(level);
    // The starting point of the comparison: without it, a body that had not yet taken on its
    // colour could pass for a flash.
    ASSERT_EQ(inTheWay.material2()->color, own);

    Drop();
    EXPECT_EQ(Battle().cube.Get(), held) << "the release is refused";
    // The colour may pass through its own value during the flash, so one differing frame is enough
    // for the body in the way. The other body must keep its colour in every frame.
    bool flashed = false;
    for (int i = 0; i < FramesFor(game::ReleaseRefusal::Seconds()); ++i) {
        RunFrames(1);
        flashed = flashed || inTheWay.material2()->color != own;
        EXPECT_EQ(aside.material2()->color, own) << "only the body in the way";
    }
    EXPECT_TRUE(flashed);
    // Runs a little past the end of the flash, so that the last check does not fall on its final
    // frame.
    Settle(0.1f);
    EXPECT_EQ(inTheWay.material2()->color, own) << "and then its own colour again";
}

TEST_F(PlayerFeedbackTest, TheFlashStandsOutOnEveryColour) {
    for (int level = 1; level <= 11; ++level) {
        const engine::Color own = Battle().GetColor(level);
        const engine::Color flash = game::ReleaseRefusal::FlashColour(own);
        // The differences of the three channels are added up, giving 0 for the same colour and 3
        // for black against white. A flash 0.2 away in each channel makes 0.6 and passes; 0.1 in
        // each makes 0.3 and fails.
        const float apart =
            std::abs(own.r - flash.r) + std::abs(own.g - flash.g) + std::abs(own.b - flash.b);
        EXPECT_GT(apart, 0.5f) << level;
    }
}

// ---- Home from the back-key dialog -----------------------------------------------------------

class ExitHome : public PlayerFeedbackTest, public ::testing::WithParamInterface<GameType> {};

// During a game the dialog offers Home beside Leave and Stay: the board is kept, as the HUD's
// home button keeps it, and the program goes on.
TEST_P(ExitHome, HomeLeavesTheGameWithTheBoardKept) {
    const GameType mode = GetParam();
    // The helper waits for a held body and places another, which belongs to the board modes; the
    // classic mode only needs a moment to run.
    if (mode == GameType::Classic) {
        StartMode(mode);
        Settle(0.5f);
    } else {
        PlayWithABodyOnThePile(mode);
    }
    PressBack();
    ASSERT_TRUE(Exit().IsShown());
    ASSERT_TRUE(Active(Exit().home));
    EXPECT_TRUE(Exit().home->IsInteractable());
    Click(*Exit().home);
    EXPECT_FALSE(Exit().IsShown());
    EXPECT_TRUE(Ui().HomePanel->IsShown());
    EXPECT_FALSE(Hud().IsShown());
    // In the ball mode the overlay was still up when the dialog opened, as the start button was
    // never pressed. It has to leave together with the game.
    EXPECT_FALSE(Start().IsShown());
    EXPECT_FALSE(Battle().isPause);
    // Home and Leave share the dialog, so this makes sure that the click did not ask the program
    // to end.
    EXPECT_FALSE(engine::Application::QuitRequested());
    // No body of a known level was placed in the classic mode, so a saved board that is not empty
    // is all that can be asked.
    if (mode == GameType::Classic) {
        ASSERT_TRUE(Model().CubeDataList);
        EXPECT_FALSE(Model().CubeDataList->empty());
    } else {
        EXPECT_TRUE(SavedBoardHasLevel(6));
    }
    // On the home screen the dialog is the plain question again.
    PressBack();
    EXPECT_TRUE(Exit().IsShown());
    EXPECT_FALSE(Active(Exit().home));
}

INSTANTIATE_TEST_SUITE_P(Modes, ExitHome,
                         ::testing::Values(GameType::Ball, GameType::Cube, GameType::Classic),
                         [](const auto& c) { return std::string(app::ModeName(c.param)); });

TEST_F(PlayerFeedbackTest, HomeAlsoTakesALostGamesResultAway) {
    StartMode(GameType::Cube);
    ASSERT_TRUE(RunUntil([&] { return Battle().cube.Get() != nullptr; }, 1.0f));
    // The result is opened directly, which spares the test from playing a game until it is lost.
    Ui().OverPanel->Show(false, false);
    PressBack();
    ASSERT_TRUE(Exit().IsShown());
    Click(*Exit().home);
    EXPECT_TRUE(Ui().HomePanel->IsShown());
    EXPECT_FALSE(Ui().OverPanel->IsShown());
}

TEST_F(PlayerFeedbackTest, WhileTheBoardMovesDownALevelHomeIsDrawnDisabled) {
    StartMode(GameType::Cube);
    ASSERT_TRUE(RunUntil([&] { return Battle().cube.Get() != nullptr; }, 1.0f));
    // Back is pressed straight after this call, while the board is still on its way down.
    Battle().NextLevel();
    PressBack();
    ASSERT_TRUE(Exit().IsShown());
    ASSERT_TRUE(Active(Exit().home));
    EXPECT_FALSE(Exit().home->IsInteractable());
    // A click on the disabled button must change nothing: the dialog stays open and the game
    // behind it is not left.
    Click(*Exit().home);
    EXPECT_TRUE(Exit().IsShown());
    EXPECT_TRUE(Hud().IsShown());
}

// ---- The dial's prize is never lost ----------------------------------------------------------

TEST_F(PlayerFeedbackTest, TheDialPrizeIsSavedAsTheSpinStartsAndSurvivesAQuitMidSpin) {
    StartMode(GameType::Ball);
    Click(*Start().dailBtn);
    const int gold = Player().Gold;
    const int smoke = Player().SmokeBallCount;
    const int heavy = Player().HeavyBallCount;
    Click(*Dial().turn);
    // The segment is fixed by the click itself, before the dial has turned to it, so the prize can
    // be looked up already.
    const game::DialInfo& prize = *game::StaticData::Instance().GetDialInfoList()[Dial().index];
    // Just one of the three sums can grow, by the kind of the prize. If the dial picks 50 gold,
    // the gold goes up by 50 and both ball counts stay as they were.
    const int goldAfter = gold + (prize.AwardType == game::AwardType::Gold ? prize.Num : 0);
    const int smokeAfter = smoke + (prize.AwardType == game::AwardType::SmokeBall ? prize.Num : 0);
    const int heavyAfter = heavy + (prize.AwardType == game::AwardType::HeavyBall ? prize.Num : 0);
    EXPECT_EQ(Player().Gold, goldAfter);
    // The data in memory would be gone after a quit, so the saved text is searched for the new
    // amount too.
    EXPECT_NE(ArchiveText().find("\"Gold\":" + std::to_string(goldAfter)), std::string::npos);
    EXPECT_TRUE(FlyingIcons().empty()) << "the spin still shows the prize when it stops";

    RunFrames(10);  // mid-spin: the window is closed
    RestartGame();
    // Player() is asked again after the restart, so these numbers come from the new session; the
    // expected ones are plain integers worked out before it.
    EXPECT_EQ(Player().Gold, goldAfter);
    EXPECT_EQ(Player().SmokeBallCount, smokeAfter);
    EXPECT_EQ(Player().HeavyBallCount, heavyAfter);
}

}  // namespace
