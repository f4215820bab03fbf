// The home screen's numbers: the gold and each mode's best score under its button, read afresh
// whenever the screen shows, so that coming back from a game never shows old numbers.
#include <algorithm>

#include "app/layout/ScreenPlan.h"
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

// Each best sits under its own button, clear of the next one, and the gold in a corner of its
// own, in windows of every shape.
struct Window {
    int w, h;
    friend void PrintTo(const Window& s, std::ostream* os) { *os << s.w << "x" << s.h; }
};

class HomeLayoutTest : public HomeTest, public ::testing::WithParamInterface<Window> {};

app::layout::ScreenRect RectOf(const engine::Transform& t) {
    const auto& rt = dynamic_cast<const engine::ui::RectTransform&>(t);
    const auto k = rt.WorldCorners();
    return {{std::min(k[0].x, k[2].x), std::min(k[0].y, k[2].y)},
            {std::max(k[0].x, k[2].x), std::max(k[0].y, k[2].y)}};
}

TEST_P(HomeLayoutTest, TheBestsSitUnderTheirButtonsAndTheGoldInItsCorner) {
    const Window s = GetParam();
    dynamic_cast<engine::HeadlessBackend&>(Engine().GetBackend()).SetSize(s.w, s.h);
    RunFrames(2);
    const app::layout::ScreenRect screen{{0, 0}, {float(s.w), float(s.h)}};
    const GameType modes[4] = {GameType::Ball, GameType::Cube, GameType::CubeSZ, GameType::Classic};
    std::vector<app::layout::ScreenRect> taken;
    for (int i = 0; i < 4; ++i) {
        const auto button = RectOf(ModeButton(modes[i]).GetTransform());
        const auto best = RectOf(Home().bestTexts[static_cast<std::size_t>(i)]->GetTransform());
        EXPECT_TRUE(screen.Contains(best)) << i;
        EXPECT_LE(best.max.y, button.min.y) << "best " << i << " under its button";
        EXPECT_NEAR(best.Centre().x, button.Centre().x, 1.0f);
        if (i < 3) {
            EXPECT_GE(best.min.y, RectOf(ModeButton(modes[i + 1]).GetTransform()).max.y)
                << "best " << i << " above the next button";
        }
        taken.push_back(button);
        taken.push_back(best);
    }
    const auto gold = RectOf(*Home().goldText->GetTransform().Parent());
    EXPECT_TRUE(screen.Contains(gold));
    for (const auto& r : taken)
        EXPECT_FALSE(gold.Overlaps(r));
}

INSTANTIATE_TEST_SUITE_P(Windows, HomeLayoutTest,
                         ::testing::Values(Window{540, 960}, Window{1280, 720}, Window{480, 480},
                                           Window{1200, 500}, Window{540, 1260}),
                         [](const auto& p) {
                             return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
                         });

}  // namespace
}  // namespace firstplaytest
