// The lay-down scan after each new held cube, and the game-over panel it opens.
#include <algorithm>

#include "game/ui/OverPanel.h"
#include "game/ui/StartPanel.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

// ---- The window rule: 80 verdicts, a free stretch of 2e rays, overhanging ends count free -------

struct WindowCase {
    const char* name;
    int halfWidth;
    std::vector<std::pair<int, int>> freeRuns;  // [first, last] rays that are free
    bool room;
};

class LayDownWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(LayDownWindow, FindsAStretchAsWideAsTheBody) {
    const WindowCase& c = GetParam();
    std::array<bool, 80> free{};
    for (auto [first, last] : c.freeRuns)
        for (int i = first; i <= last; ++i)
            free[static_cast<std::size_t>(i)] = true;
    EXPECT_EQ(BattleManager::HasRoom(free, c.halfWidth), c.room);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayDownWindow,
    ::testing::Values(WindowCase{"AllFree", 5, {{0, 79}}, true},
                      WindowCase{"NoneFree", 5, {}, false},
                      WindowCase{"GapOfTwoEInTheMiddle", 5, {{30, 39}}, true},
                      WindowCase{"GapOfTwoEMinusOne", 5, {{30, 38}}, false},
                      WindowCase{"TwoGapsSplitByOneRay", 5, {{20, 26}, {28, 34}}, false},
                      WindowCase{"ERaysAtTheLeftEnd", 5, {{0, 4}}, true},
                      WindowCase{"EMinusOneAtTheLeftEnd", 5, {{0, 3}}, false},
                      WindowCase{"EPlusOneAtTheRightEnd", 5, {{74, 79}}, true},
                      WindowCase{"ERaysAtTheRightEnd", 5, {{75, 79}}, false},
                      WindowCase{"WideBodyGapOf30", 15, {{40, 69}}, true},
                      WindowCase{"WideBodyGapOf29", 15, {{40, 68}}, false}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- The scan on prepared piles --------------------------------------------------------------

class FailureTest : public BattleTest {
protected:
    // The crest of a pile: fixed bodies of `level` side by side (overlapping a little, so no
    // ray slips between them) from x = left to x = right, their tops at `top`.
    void Crest(int level, float left, float right, float top) {
        const float size = Battle().GetSize(level);
        for (float x = left + size * 0.5f; x - size * 0.5f < right; x += size * 0.5f) {
            PlaceFixed(level, {std::min(x, right - size * 0.5f), top - size * 0.5f, 0});
        }
    }
    // Just below the bottom of a held body of `level` at the spawn point: a crest up to here
    // leaves that body no drop of its own size.
    float BlockingTop(int level) { return SpawnY() - Battle().GetSize(level) * 0.5f + 0.1f; }
    // The scan for a next cube of `level`, as after a release.
    bool Scan(int level) {
        Battle().nextLevel = level;
        Battle().TestFailure();
        return Battle().isLayDown;
    }
    game::OverPanel& Over() { return *Ui().OverPanel.Get(); }
};

TEST_F(FailureTest, EmptyBoardHasRoomAndShowsNoPanel) {
    StartMode(GameType::Cube);  // its first held cube was scanned already
    EXPECT_TRUE(Battle().isLayDown);
    EXPECT_FALSE(Over().IsShown());
    EXPECT_TRUE(Scan(1));
    EXPECT_TRUE(Scan(11));
    EXPECT_FALSE(Over().IsShown());
}

TEST_F(FailureTest, PileAtSpawnHeightAcrossTheWidthEndsTheGame) {
    StartMode(GameType::Cube);
    Model().Score = 37;
    Crest(4, -2.5f, 2.5f, BlockingTop(1));
    EXPECT_FALSE(Scan(1));
    EXPECT_TRUE(Over().IsShown());
    EXPECT_TRUE(Active(Over().failure));
    EXPECT_FALSE(Active(Over().victory));
    EXPECT_FALSE(Active(Over().adBtn));
    EXPECT_FALSE(Active(Over().giveUp));
    EXPECT_EQ(Model().Score, 0);
    EXPECT_NE(Battle().cube.Get(), nullptr) << "the held cube stays";
    EXPECT_FALSE(Battle().isPause);
}

// The same pile, with a stretch of it made of bodies of some level in the middle: bodies of the
// new cube's number count as room (it would merge there), others do not.
class SameLevelStretch : public FailureTest, public ::testing::WithParamInterface<int> {};

TEST_P(SameLevelStretch, RoomOnlyOverBodiesOfTheNewNumber) {
    StartMode(GameType::Cube);
    const int middle = GetParam();
    const float top = BlockingTop(1);
    const float s = Battle().GetSize(middle);
    for (int k = 0; k < 4; ++k)
        PlaceFixed(middle, {(static_cast<float>(k) - 1.5f) * s, top - s * 0.5f, 0});
    Crest(5, -2.5f, -2.0f * s, top);
    Crest(5, 2.0f * s, 2.5f, top);
    const bool room = middle == 1;
    EXPECT_EQ(Scan(1), room);
    EXPECT_EQ(Over().IsShown(), !room);
}

INSTANTIATE_TEST_SUITE_P(MiddleLevel, SameLevelStretch, ::testing::Values(1, 2));

// A free stretch at one end of the scanned range (x from -1.95 to 2.0 in steps of 0.05): at the
// left end e = 5 free rays are room, at the right end it takes e + 1.
struct EdgeCase {
    const char* name;
    float left;
    float right;
    bool room;
};

class FreeEdge : public FailureTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(FreeEdge, StretchMayHangOverTheEnd) {
    StartMode(GameType::Cube);
    const EdgeCase& c = GetParam();
    Crest(4, c.left, c.right, BlockingTop(1));
    EXPECT_EQ(Scan(1), c.room);
}

INSTANTIATE_TEST_SUITE_P(Ends, FreeEdge,
                         ::testing::Values(EdgeCase{"FiveRaysLeft", -1.725f, 2.5f, true},
                                           EdgeCase{"FourRaysLeft", -1.775f, 2.5f, false},
                                           EdgeCase{"SixRaysRight", -2.5f, 1.725f, true},
                                           EdgeCase{"FiveRaysRight", -2.5f, 1.775f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- The game-over panel ---------------------------------------------------------------------

class OverPanelTest : public FailureTest, public ::testing::WithParamInterface<GameType> {
protected:
    void Begin(GameType mode) {
        StartMode(mode);
        // (what the start overlay's button does; taps are the input tests' business)
        if (mode == GameType::Ball) Ui().StartPanel->StartGame();
        ASSERT_FALSE(Ui().StartPanel->IsShown());
        // A pile of small numbers up to the spawn point: the continue clears all of it.
        Crest(3, -2.5f, 2.5f, BlockingTop(1));
        for (Cube* c : Registered())
            if (c != Battle().cube.Get()) crest.push_back(c);
        ASSERT_FALSE(Scan(1));
    }
    std::vector<Cube*> crest;
};

TEST_P(OverPanelTest, ContinueAppearsAfterTwoSecondsThinsTheBoardAndResumes) {
    const GameType mode = GetParam();
    Begin(mode);
    game::OverPanel& over = Over();
    Cube* held = Battle().cube.Get();

    // For two seconds nothing can be pressed: a tap where the continue button will be does
    // nothing, to the panel or to the board.
    RunFrames(FramesFor(0.5f));
    Tap(*over.adBtn);
    EXPECT_TRUE(over.IsShown());
    EXPECT_EQ(Registered().size(), crest.size() + 1);
    EXPECT_FALSE(held->isOpenRigidbody);
    RunFrames(FramesFor(1.9f) - FramesFor(0.5f) - 2);
    EXPECT_FALSE(Active(over.adBtn));
    EXPECT_FALSE(Active(over.giveUp));
    RunFrames(FramesFor(0.15f));
    EXPECT_TRUE(Active(over.adBtn));
    EXPECT_TRUE(Active(over.giveUp));
    EXPECT_FALSE(Active(over.hint));

    Tap(*over.adBtn);
    EXPECT_FALSE(over.IsShown());
    for (Cube* c : crest)
        EXPECT_FALSE(IsRegistered(c)) << "level " << c->levelNum;
    // The old held cube went too (its object may come back from the pool as the new one).
    ASSERT_EQ(Registered().size(), 1u);
    Cube* next = Battle().cube.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Registered().front(), next);
    EXPECT_EQ(next->GetTransform().Position(), Vector3(0, SpawnY(), 0));
    EXPECT_FALSE(next->isOpenRigidbody);
    EXPECT_TRUE(Model().CubeDataList && Model().CubeDataList->empty());
    RunFrames(1);
    EXPECT_FALSE(Battle().isPause);
    // Between ball games the start overlay comes back.
    EXPECT_EQ(Ui().StartPanel->IsShown(), mode == GameType::Ball);
}

TEST_P(OverPanelTest, GiveUpRestartsTheMode) {
    const GameType mode = GetParam();
    Begin(mode);
    game::OverPanel& over = Over();
    ASSERT_TRUE(RunUntil([&] { return Active(over.giveUp); }, 2.1f));
    Model().Score = 12;
    Tap(*over.giveUp);
    EXPECT_FALSE(over.IsShown());
    EXPECT_EQ(Model().Score, 0);
    EXPECT_EQ(Registered().size(), 1u) << "an empty board and a new cube";
    EXPECT_TRUE(Model().CubeDataList && Model().CubeDataList->empty());
    EXPECT_EQ(Ui().StartPanel->IsShown(), mode == GameType::Ball);
}

INSTANTIATE_TEST_SUITE_P(Modes, OverPanelTest, ::testing::Values(GameType::Cube, GameType::Ball),
                         [](const auto& p) { return p.param == GameType::Cube ? "Cube" : "Ball"; });

}  // namespace
}  // namespace battletest
