// The in-game HUD during board play: what it shows after a merge, and its prop buttons.
#include "game/ui/GamePanel.h"
#include "game/ui/StartPanel.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

class HudTest : public BattleTest {
protected:
    game::GamePanel& Hud() { return *Ui().GamePanel.Get(); }
    static std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t->GetText(); }
};

class HudAfterMerge : public HudTest, public ::testing::WithParamInterface<GameType> {};

// The expected texts follow from one merge of two level 3 bodies: it scores 3, so the best score
// of 2 gives way to 3, while the level stays at 1 and the level to the right reads 2.
TEST_P(HudAfterMerge, ShowsTheModesProgressAndThePlayersGoodsAfterAMerge) {
    const GameType mode = GetParam();
    StartMode(mode);
    if (mode == GameType::Ball) Ui().StartPanel->StartGame();  // the overlay's play button
    Model().BestScore = 2;
    Data().PlayerInfo().Gold = 140;
    Data().PlayerInfo().HeavyBallCount = 3;
    PlacePair(3, {0.0f, 1.0f, 0});
    ASSERT_TRUE(RunUntil([&] { return Battle().mergeCount == 1; }, 1.0f));

    game::GamePanel& hud = Hud();
    EXPECT_EQ(TextOf(hud.score), "3");
    EXPECT_EQ(TextOf(hud.bestScore), "3");
    EXPECT_EQ(TextOf(hud.leftLevel), "1");
    EXPECT_EQ(TextOf(hud.rightLevel), "2");
    const float needed = static_cast<float>(game::StaticData::Instance().GetScore(1));
    // The bar moves by one for this merge, not by the 3 points scored: with a GetScore(1) of 10 it
    // would stand at 0.1.
    EXPECT_FLOAT_EQ(hud.progressBar->FillAmount(), 1.0f / needed);
    EXPECT_EQ(TextOf(hud.gold), "140");
    // SmokeBallCount is not set in this test, so X1 is the count the player starts with; X3 is the
    // heavy ball count written above.
    EXPECT_EQ(TextOf(hud.leftPropText), "X1");
    EXPECT_EQ(TextOf(hud.rightPropText), "X3");
    const bool ball = mode == GameType::Ball;
    EXPECT_EQ(Active(hud.ballLeftProp), ball);
    EXPECT_EQ(Active(hud.ballRightProp), ball);
    EXPECT_EQ(Active(hud.cubeLeftProp), !ball);
    EXPECT_EQ(Active(hud.cubeRightProp), !ball);
    // The check goes to the text's parent because ActiveSelf reads one object's own flag and would
    // not show that a parent is hidden.
    EXPECT_EQ(hud.gold->GetTransform().Parent()->GetGameObject().ActiveSelf(), ball);
}

INSTANTIATE_TEST_SUITE_P(Modes, HudAfterMerge, ::testing::Values(GameType::Cube, GameType::Ball),
                         [](const auto& p) { return p.param == GameType::Cube ? "Cube" : "Ball"; });

TEST_F(HudTest, SmokeButtonClickTurnsTheHeldCubeIntoAJokerThatStaysHeld) {
    StartMode(GameType::Cube);
    RunFrames(FramesFor(0.6f));
    // Kept only to compare addresses after the click: the joker has to be another object, not this
    // cube changed in place.
    Cube* held = Battle().cube.Get();
    ASSERT_EQ(Data().PlayerInfo().SmokeBallCount, 1);

    Click(*Hud().leftProp);
    EXPECT_EQ(Data().PlayerInfo().SmokeBallCount, 0);
    Cube* joker = Battle().cube.Get();
    ASSERT_NE(joker, nullptr);
    EXPECT_NE(joker, held);
    EXPECT_TRUE(joker->isSmokeBall);
    EXPECT_FALSE(joker->isOpenRigidbody) << "the click on the button is not a drop";
    // An absent list and an empty one both pass; what must not happen is that the click leaves a
    // cube recorded.
    EXPECT_TRUE(Model().CubeDataList == std::nullopt || Model().CubeDataList->empty());
}

TEST_F(HudTest, SmokeButtonWithoutBallsGrantsOneFirstWhenAdvertsAreAvailable) {
    StartMode(GameType::Cube);
    ASSERT_TRUE(Data().IsAD);
    Data().PlayerInfo().SmokeBallCount = 0;
    // The count was written straight into the player data, so the HUD is refreshed by hand before
    // its label and advert mark are checked.
    Hud().UpdateUI();
    game::GamePanel& hud = Hud();
    EXPECT_FALSE(Active(hud.leftPropText));
    EXPECT_TRUE(Active(hud.leftPropAd));
    Cube* held = Battle().cube.Get();

    // The first tap takes the count from 0 to 1 and leaves the held cube alone; only the second
    // spends the ball, from 1 back to 0.
    Tap(*hud.leftProp);
    EXPECT_EQ(Data().PlayerInfo().SmokeBallCount, 1);
    EXPECT_TRUE(Active(hud.leftPropText));
    EXPECT_FALSE(Active(hud.leftPropAd));
    EXPECT_EQ(TextOf(hud.leftPropText), "X1");
    EXPECT_EQ(Battle().cube.Get(), held) << "granting does not use it";

    Tap(*hud.leftProp);
    EXPECT_EQ(Data().PlayerInfo().SmokeBallCount, 0);
    ASSERT_NE(Battle().cube.Get(), nullptr);
    EXPECT_TRUE(Battle().cube->isSmokeBall);
}

TEST_F(HudTest, PropButtonsDoNothingWhileThePauseLasts) {
    StartMode(GameType::Cube);
    Cube* held = Battle().cube.Get();
    Tap(*Hud().startAgainBtn);
    ASSERT_TRUE(Battle().isPause);
    // The handlers are called directly, not tapped, so the pause check itself is tested and not
    // whether the open question keeps clicks from the buttons.
    Hud().UseSmokeBall();
    Hud().UseHeavyBall();
    EXPECT_EQ(Data().PlayerInfo().SmokeBallCount, 1);
    EXPECT_EQ(Data().PlayerInfo().HeavyBallCount, 1);
    EXPECT_EQ(Battle().cube.Get(), held);
}

}  // namespace
}  // namespace battletest
