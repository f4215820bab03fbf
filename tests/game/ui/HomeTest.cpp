// The home screen's numbers: the gold and each mode's best score under its button, read afresh
// whenever the screen shows, so that coming back from a game never shows old numbers.
#include "tests/game/ui/FirstPlayFixture.h"

namespace firstplaytest {
namespace {

class HomeTest : public FirstPlayTest {
protected:
    std::string BestShown(GameType mode) {
        return Home().bestTexts[static_cast<std::size_t>(mode)]->GetText();
    }
    std::string GoldShown() { return Home().goldText->GetText(); }
    // Two equal bodies dropped together merge: the mode scores.
    void ScoreAMerge() {
        const int before = Battle().mergeCount;
        PlacePair(2, {0.0f, SpawnY() - 6.0f, 0.0f});
        ASSERT_TRUE(RunUntil([&] { return Battle().mergeCount > before; }, 3.0f));
        RunFrames(battletest::FramesFor(0.5f));
    }
};

TEST_F(HomeTest, AFreshPlayerSeesTheStartingGoldAndNoBests) {
    EXPECT_EQ(GoldShown(), std::to_string(Data().PlayerInfo().Gold));
    for (GameType mode : {GameType::Ball, GameType::Cube, GameType::CubeSZ, GameType::Classic})
        EXPECT_EQ(BestShown(mode), "Best 0");
}

TEST_F(HomeTest, BackFromAGameTheBestAndTheGoldAreCurrent) {
    Choose(GameType::Cube);
    ScoreAMerge();
    const int best = Model().BestScore;
    ASSERT_GT(best, 0);
    Data().AddGold(35);
    GoHome();
    ASSERT_TRUE(Home().IsShown());
    EXPECT_EQ(BestShown(GameType::Cube), "Best " + std::to_string(best));
    EXPECT_EQ(BestShown(GameType::Ball), "Best 0");
    EXPECT_EQ(GoldShown(), std::to_string(Data().PlayerInfo().Gold));

    // A better game of another mode, and the numbers a new session starts with.
    Choose(GameType::Ball);
    ScoreAMerge();
    ScoreAMerge();
    const int ballBest = Model().BestScore;
    GoHome();
    EXPECT_EQ(BestShown(GameType::Ball), "Best " + std::to_string(ballBest));
    RestartGame();
    EXPECT_EQ(BestShown(GameType::Cube), "Best " + std::to_string(best));
    EXPECT_EQ(BestShown(GameType::Ball), "Best " + std::to_string(ballBest));
    EXPECT_EQ(GoldShown(), std::to_string(Data().PlayerInfo().Gold));
}

}  // namespace
}  // namespace firstplaytest
