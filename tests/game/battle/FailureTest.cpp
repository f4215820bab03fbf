// The lay-down scan after each new held cube, and the game-over panel it opens.
#include <algorithm>
#include <array>
#include <cmath>

#include "app/AutoPlayer.h"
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

// A crest of bodies at the spawn height or grown over the spawn point (there the rays start inside
// its bodies), with a stretch of it made of bodies of some level in the middle: bodies of the new
// cube's number count as room (it would merge there), others do not.
struct StretchCase {
    const char* name;
    GameType mode;
    int middle;
    bool overTheSpawn;
};

class SameLevelStretch : public FailureTest, public ::testing::WithParamInterface<StretchCase> {};

TEST_P(SameLevelStretch, RoomOnlyOverBodiesOfTheNewNumber) {
    const StretchCase& c = GetParam();
    StartMode(c.mode);
    const float top = c.overTheSpawn ? SpawnY() + 0.5f : BlockingTop(1);
    const float s = Battle().GetSize(c.middle);
    for (int k = 0; k < 4; ++k)
        PlaceFixed(c.middle, {(static_cast<float>(k) - 1.5f) * s, top - s * 0.5f, 0});
    Crest(5, -2.5f, -2.0f * s, top);
    Crest(5, 2.0f * s, 2.5f, top);
    const bool room = c.middle == 1;
    EXPECT_EQ(Scan(1), room);
    EXPECT_EQ(Over().IsShown(), !room);
}

INSTANTIATE_TEST_SUITE_P(
    Crests, SameLevelStretch,
    ::testing::Values(StretchCase{"SameNumberAtTheSpawn", GameType::Cube, 1, false},
                      StretchCase{"OtherNumberAtTheSpawn", GameType::Cube, 2, false},
                      StretchCase{"SameNumberOverTheSpawn", GameType::Cube, 1, true},
                      StretchCase{"OtherNumberOverTheSpawn", GameType::Cube, 2, true},
                      StretchCase{"BallsOfTheSameNumberOverTheSpawn", GameType::Ball, 1, true},
                      StretchCase{"BallsOfAnotherNumberOverTheSpawn", GameType::Ball, 2, true}),
    [](const auto& p) { return std::string(p.param.name); });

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

// ---- A pile played up to the spawn point --------------------------------------------------------

// A saved board filled close to the top with big numbers that the new bodies do not reach, then
// drops spread over the width, by a player who looks for room wherever a release is refused.
// The pile grows over the spawn point and buries the next body: the game must end there instead
// of refusing every release for ever. (Balls roll into their partners: a ball pile hardly grows,
// so the cube mode plays this.)
class PlayedUpToTheSpawn : public FailureTest {
protected:
    // Rows of 256, 512, 256 and of 1024, 256, 1024 from the barrier up to about 1.5 below the
    // spawn point; no two of one number side by side.
    static std::vector<game::CubeInfo> NearlyFullBoard() {
        std::vector<game::CubeInfo> board;
        float bottom = Board::kBarrierY + 0.2f;
        for (int row = 0; row < 6; ++row) {
            const std::array<int, 3> levels =
                row % 2 == 0 ? std::array{8, 9, 8} : std::array{10, 8, 10};
            float height = 0.0f;
            for (int k = 0; k < 3; ++k) {
                const int level = levels[static_cast<std::size_t>(k)];
                const float size = static_cast<float>(level) * 0.1f + 0.4f;
                height = std::max(height, size);
                const float x = static_cast<float>(k - 1) * 1.65f;
                board.push_back({level, x, bottom + size * 0.5f + 0.02f, 0, 0, 0, 0});
            }
            bottom += height + 0.02f;
        }
        return board;
    }
    bool Failed() { return Over().IsShown() && Active(Over().failure); }
    // A grade-up on the way: its banner is tapped away.
    void TapAwayTheBanner() {
        if (!Over().IsShown() || Failed()) return;
        ASSERT_TRUE(RunUntil([&] { return Active(Over().hint); }, 2.5f));
        Tap(*Over().bg.Get());
        RunFrames(2);
    }
    // Drags the held body to `x` and lets go, as a player would; false when the release was
    // refused (the body overlaps others there).
    bool DropAt(float x) {
        TapAwayTheBanner();
        Cube* held = Battle().cube.Get();
        Vector2 pointer = BoardPoint();
        PointerDown(pointer);
        const float perPixel = Battle().AimUnitsPerPixel();
        for (int i = 0; i < 60 && std::fabs(held->GetTransform().Position().x - x) > 0.02f; ++i) {
            const float dx = x - held->GetTransform().Position().x;
            pointer.x += std::clamp(dx / perPixel, -12.0f, 12.0f);
            PointerMove(pointer);
        }
        PointerUp(pointer);
        return Battle().cube.Get() != held;
    }
    // The preferred spot first, then every spot across the board; false when there is none.
    bool DropSomewhere(float preferred) {
        if (DropAt(preferred)) return true;
        for (int i = 0; i <= 80; ++i)
            if (DropAt(-2.0f + 0.05f * static_cast<float>(i))) return true;
        return false;
    }
};

TEST_F(PlayedUpToTheSpawn, EndsTheGameOrLetsEveryBodyGo) {
    Battle().gameType = GameType::Cube;
    Model().Level = 7;  // the barrier opens at 16384, more than the whole board together
    Model().CubeDataList = NearlyFullBoard();
    StartMode(GameType::Cube);
    ASSERT_FALSE(Failed()) << "room at the start";
    // Whether merges keep pace with the drops here turns on the smallest detail of how the pile
    // lands, so the game may end after a few drops or play on: either way no held body may be
    // left with nowhere to go while the game goes on.
    const float spots[] = {-2.0f, 0.0f, 2.0f, -1.0f, 1.0f};
    for (int drop = 0; drop < 100 && !Failed(); ++drop) {
        ASSERT_TRUE(RunUntil([&] { return Battle().cube.Get() != nullptr; }, 1.0f));
        RunFrames(FramesFor(0.5f));  // the pop, and the scan's verdict
        if (Failed()) break;
        // A refused release checks the room again, and may end the game there.
        ASSERT_TRUE(DropSomewhere(spots[drop % 5]) || Failed())
            << "buried everywhere, and the game goes on";
    }
    if (!Failed()) return;
    const Cube* held = Battle().cube.Get();
    ASSERT_NE(held, nullptr);
    float top = -1e9f;
    for (Cube* c : Registered()) {
        if (c == held) continue;
        top = std::max(top, c->GetTransform().Position().y + Battle().GetSize(c->levelNum) * 0.5f);
    }
    EXPECT_GT(top, SpawnY() - Battle().GetSize(held->levelNum) * 0.5f - 0.5f)
        << "the pile reached the held body";
    EXPECT_EQ(Model().Score, 0);
}

// The rays find ten free in a row (room for a 2), but the gap between the crests is narrower
// than the 2: it cannot be let go anywhere, so that is no room.
TEST_F(FailureTest, AGapTheRaysPassButTheBodyDoesNotFitIsNoRoom) {
    StartMode(GameType::Cube);
    Model().Score = 12;
    Crest(4, -2.5f, -0.22f, BlockingTop(1));
    Crest(4, 0.27f, 2.5f, BlockingTop(1));
    EXPECT_FALSE(Scan(1));
    EXPECT_TRUE(Active(Over().failure));
    EXPECT_EQ(Model().Score, 0);
}

// The same crests a little further apart leave room.
TEST_F(FailureTest, AGapAsWideAsTheBodyAndATouchIsRoom) {
    StartMode(GameType::Cube);
    Crest(4, -2.5f, -0.31f, BlockingTop(1));
    Crest(4, 0.31f, 2.5f, BlockingTop(1));
    EXPECT_TRUE(Scan(1));
    EXPECT_FALSE(Over().IsShown());
}

// The scan found room; then the room filled (a body still falling, a merge's push) before the
// player let go. The refused release ends the game instead of leaving a body that can go nowhere.
TEST_F(PlayedUpToTheSpawn, ARefusedReleaseWithTheRoomGoneEndsTheGame) {
    Battle().gameType = GameType::Cube;
    StartMode(GameType::Cube);
    ASSERT_TRUE(RunUntil([&] { return Battle().cube.Get() != nullptr; }, 1.0f));
    RunFrames(FramesFor(0.5f));
    ASSERT_FALSE(Failed());
    const int level = Battle().cube->levelNum == 4 ? 5 : 4;
    Crest(level, -2.5f, 2.5f, SpawnY() + 0.5f);
    EXPECT_FALSE(DropAt(0.0f));
    EXPECT_TRUE(Failed());
    EXPECT_NE(Battle().cube.Get(), nullptr) << "the held cube stays";
}

// The same board saved with a row of 512, 1024, 512 over it that reaches above the spawn point:
// the first new body, a 2 or a 4, is buried at once. Rays that start inside those big bodies drop
// far below them, yet there is no room anywhere.
TEST_F(PlayedUpToTheSpawn, ABoardSavedOverTheSpawnEndsTheGameAtOnce) {
    Battle().gameType = GameType::Cube;
    Model().Level = 4;  // new bodies are 2s and 4s; the barrier opens at 2048
    std::vector<game::CubeInfo> board = NearlyFullBoard();
    const float bottom = Board::kSpawnY - 0.9f;
    for (const auto& [level, x] : {std::pair{9, -1.65f}, std::pair{10, 0.0f}, std::pair{9, 1.65f}})
        board.push_back({level, x, bottom + (static_cast<float>(level) * 0.1f + 0.4f) * 0.5f});
    Model().CubeDataList = board;
    StartMode(GameType::Cube);
    EXPECT_TRUE(Failed());
    EXPECT_FALSE(Battle().isLayDown);
}

// In the ball mode such a board ends the game under the start overlay: the result is shown
// alone, and the overlay is back once the player has answered it.
TEST_F(PlayedUpToTheSpawn, InTheBallModeTheResultIsShownWithoutTheStartOverlay) {
    Battle().gameType = GameType::Ball;
    Model().Level = 4;
    std::vector<game::CubeInfo> board = NearlyFullBoard();
    const float bottom = Board::kSpawnY - 0.9f;
    for (const auto& [level, x] : {std::pair{9, -1.65f}, std::pair{10, 0.0f}, std::pair{9, 1.65f}})
        board.push_back({level, x, bottom + (static_cast<float>(level) * 0.1f + 0.4f) * 0.5f});
    Model().CubeDataList = board;
    StartMode(GameType::Ball);
    ASSERT_TRUE(Failed());
    EXPECT_FALSE(Ui().StartPanel->IsShown());
    RunFrames(FramesFor(2.5f));
    Over().GiveUp();
    EXPECT_TRUE(Ui().StartPanel->IsShown());
}

// The built-in player (no props) on a fresh board late in the game, where the new bodies are
// big: the board fills up, and the game must end on the game-over panel.
class AutoplayedGame : public FailureTest, public ::testing::WithParamInterface<GameType> {
protected:
    // Starts the mode at level 20 with the built-in player and plays until the game-over panel
    // shows its failure form, for at most 20 minutes of game time.
    void PlaysToTheGameOverPanel() {
        const GameType mode = GetParam();
        Battle().gameType = mode;
        Model().Level = 20;
        StartMode(mode);
        engine::CreateGameObject("AutoPlayer").AddComponent<app::AutoPlayer>();
        game::OverPanel& over = Over();
        EXPECT_TRUE(RunUntil([&] { return over.IsShown() && Active(over.failure); }, 20.0f * 60.0f))
            << Battle().mergeCount << " merges, level " << Model().Level;
    }
};

TEST_P(AutoplayedGame, GivenLongEnoughReachesTheGameOverPanel) {
    PlaysToTheGameOverPanel();
}

// In a landscape window a pixel of pointer travel moves the body further; the player must still
// come to rest on its aim and drop (it once swung about it for ever there).
TEST_P(AutoplayedGame, InALandscapeWindowReachesTheGameOverPanelToo) {
    dynamic_cast<engine::HeadlessBackend&>(Engine().GetBackend()).SetSize(1280, 720);
    PlaysToTheGameOverPanel();
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoplayedGame, ::testing::Values(GameType::Cube, GameType::Ball),
                         [](const auto& p) { return p.param == GameType::Cube ? "Cube" : "Ball"; });

// Grade-ups are events, not interruptions: the built-in player's first comes within the first
// minute, and each one after it takes longer than the one before, minutes apart by the fifth.
TEST_F(FailureTest, GradeUpsOfAnAutoplayedGameComeFurtherAndFurtherApart) {
    StartMode(GameType::Cube);
    engine::CreateGameObject("AutoPlayer").AddComponent<app::AutoPlayer>();
    std::vector<float> at;  // game seconds of each grade-up
    int grade = Model().Grade;
    int frame = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frame;
            if (Model().Grade != grade) {
                grade = Model().Grade;
                at.push_back(static_cast<float>(frame) / 60.0f);
            }
            return at.size() == 5;
        },
        15.0f * 60.0f));
    std::string seen;
    for (float t : at)
        seen += std::to_string(static_cast<int>(t)) + " s ";
    RecordProperty("grade-ups", seen);
    EXPECT_LT(at[0], 60.0f) << seen;
    for (std::size_t i = 1; i < at.size(); ++i)
        EXPECT_GT(at[i] - at[i - 1], i == 1 ? at[0] : at[i - 1] - at[i - 2]) << seen;
    EXPECT_GT(at[4] - at[3], 90.0f) << seen;
}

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
