// The player's drag and drop, the board saved at each release and restored at the next start,
// and the two ways of clearing it (restart and continue).
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Backend.h"
#include "engine/render/Animator.h"
#include "game/battle/Planks.h"
#include "game/ui/ExitPanel.h"
#include "game/ui/GamePanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/OverPanel.h"
#include "game/ui/StartPanel.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

class BoardTest : public BattleTest {
protected:
    const std::vector<game::CubeInfo>& Saved() {
        static const std::vector<game::CubeInfo> none;
        return Model().CubeDataList ? *Model().CubeDataList : none;
    }
    float OnBarrier(int level) {
        return Battle().map1->GetTransform().Position().y + Board::kBarrierY + 0.2f +
               Battle().GetSize(level) * 0.5f;
    }
    // A merge that reaches the unlock number, and the whole level change after it.
    void PassLevel() {
        const int level = Model().Level;
        PlacePair(level + 6, {0.0f, SpawnY() - 4.0f, 0});
        Settle(5.5f);
        ASSERT_EQ(Model().Level, level + 1);
        ASSERT_FALSE(Battle().isPause);
    }
};

// ---- Aiming and dropping ----------------------------------------------------------------------

TEST_F(BoardTest, DragMovesTheHeldCubeByTheFingersTravelAndReleaseDropsAndSavesIt) {
    StartMode(GameType::Cube);
    Cube* held = Battle().cube.Get();
    engine::Transform& indicator = *Battle().indicate.Get();
    ASSERT_EQ(&indicator, Battle().map1->indicate.Get());
    ASSERT_FALSE(indicator.GetGameObject().ActiveSelf());

    PointerDown(BoardPoint());  // the press frame never moves the cube
    EXPECT_TRUE(indicator.GetGameObject().ActiveSelf());
    EXPECT_EQ(held->GetTransform().Position().x, 0.0f);

    PointerMove(BoardPoint(100.0f));
    const float moved = 100.0f * (1.0f / 60.0f) * 0.5f;
    EXPECT_NEAR(held->GetTransform().Position().x, moved, 1e-4f);
    EXPECT_NEAR(indicator.Position().x, moved, 1e-4f);
    EXPECT_EQ(held->GetTransform().Position().y, SpawnY());
    EXPECT_TRUE(Saved().empty());

    PointerUp(BoardPoint(100.0f));
    const int released = Engine().FramesRun() - 1;
    EXPECT_TRUE(held->isOpenRigidbody);
    EXPECT_FALSE(held->rbody->IsKinematic());
    EXPECT_EQ(Battle().cube.Get(), nullptr);
    EXPECT_FALSE(Battle().isControl);
    EXPECT_FALSE(indicator.GetGameObject().ActiveSelf());
    EXPECT_EQ(indicator.Position().x, 0.0f);
    // Saved at once, with the released cube where it was let go.
    ASSERT_EQ(Saved().size(), 1u);
    EXPECT_EQ(Saved()[0].level, held->levelNum);
    EXPECT_NEAR(Saved()[0].x, moved, 1e-4f);
    EXPECT_NEAR(Saved()[0].y, SpawnY(), 1e-4f);
    EXPECT_NE(ArchiveText().find("\"CubeDataList\":[{\"level\":"), std::string::npos);

    // 0.4 s later the next held cube waits at the spawn point.
    ASSERT_TRUE(RunUntil([&] { return Battle().cube.Get() != nullptr; }, 1.0f));
    EXPECT_NEAR(Engine().FramesRun() - 1 - released, FramesFor(0.4f), 1);
    EXPECT_EQ(Battle().cube->GetTransform().Position(), Vector3(0, SpawnY(), 0));
    EXPECT_TRUE(Battle().isControl);
    EXPECT_LT(held->GetTransform().Position().y, SpawnY() - 0.5f) << "it fell straight down";
    EXPECT_NEAR(held->GetTransform().Position().x, moved, 1e-3f);
}

TEST_F(BoardTest, DragStopsAtTheEdgeWithoutOvershoot) {
    StartMode(GameType::Cube);
    Cube* held = Battle().cube.Get();
    PointerDown(BoardPoint());
    PointerMove(BoardPoint(-1000.0f));
    EXPECT_EQ(held->GetTransform().Position().x, -2.0f);
    PointerMove(BoardPoint(-940.0f));
    EXPECT_NEAR(held->GetTransform().Position().x, -2.0f + 60.0f / 120.0f, 1e-4f);
    PointerMove(BoardPoint(2000.0f));
    EXPECT_EQ(held->GetTransform().Position().x, 2.0f);
}

// The same hand motion moves the held cube the same distance at any frame rate and in any
// window: a quarter of a second of dragging over 100 pixels of the default window (the board
// drawn larger or smaller takes as many more or fewer pixels).
struct AimCase {
    const char* name;
    double hz;
    int width;
    int height;
    float travel;  // pixels of this window
};

// A clock that ticks once a frame at `hz`, and a window of the given size.
class PacedBackend final : public engine::Backend {
public:
    PacedBackend(double hz, int width, int height) : m_tick(1.0 / hz), m_w(width), m_h(height) {}
    const char* Name() const override { return "paced"; }
    void PollEvents(std::vector<engine::InputEvent>& /*events*/) override {}
    bool CloseRequested() const override { return false; }
    int Width() const override { return m_w; }
    int Height() const override { return m_h; }
    bool FixedTimestep() const override { return false; }
    double Seconds() override { return m_now += m_tick; }
    void Vibrate() override {}
    bool IsHeadless() const override { return true; }

private:
    double m_tick;
    double m_now = 0.0;
    int m_w;
    int m_h;
};

class AimAtAnyPace : public BoardTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimAtAnyPace, SameDragSameDistance) {
    const AimCase& c = GetParam();
    StartEngine(1, std::make_unique<PacedBackend>(c.hz, c.width, c.height));
    BootGame();
    StartMode(GameType::Cube);
    Cube* held = Battle().cube.Get();
    ASSERT_NE(held, nullptr);
    const Vector2 from{static_cast<float>(c.width) * 0.5f - c.travel * 0.5f,
                       static_cast<float>(c.height) * 0.45f};
    PointerDown(from);
    const int frames = static_cast<int>(std::lround(0.25 * c.hz));
    for (int f = 1; f <= frames; ++f)
        PointerMove(from +
                    Vector2(c.travel * static_cast<float>(f) / static_cast<float>(frames), 0));
    EXPECT_NEAR(held->GetTransform().Position().x, 100.0f * (1.0f / 60.0f) * 0.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Paces, AimAtAnyPace,
    ::testing::Values(AimCase{"At60Hz", 60.0, 540, 960, 100.0f},
                      AimCase{"At30Hz", 30.0, 540, 960, 100.0f},
                      AimCase{"At144Hz", 144.0, 540, 960, 100.0f},
                      AimCase{"TwiceTheDefaultWindow", 60.0, 1080, 1920, 200.0f},
                      AimCase{"LandscapeAt144Hz", 144.0, 1200, 700, 100.0f * 700.0f / 960.0f},
                      AimCase{"NarrowWindow", 75.0, 432, 960, 80.0f}),
    [](const auto& p) { return std::string(p.param.name); });

// A release while the held cube overlaps a cube of another number is lost; over one of its own
// number it drops.
class OverlapRelease : public BoardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OverlapRelease, OnlyOverlapsWithOtherNumbersHoldTheCube) {
    StartMode(GameType::Cube);
    const bool sameLevel = GetParam();
    Cube* held = Battle().cube.Get();
    RunFrames(FramesFor(0.6f));
    const int other = sameLevel ? held->levelNum : held->levelNum + 3;
    PlaceFixed(other, {0.3f, SpawnY(), 0});
    RunFrames(2);
    Drop();
    EXPECT_EQ(held->isOpenRigidbody, sameLevel);
    EXPECT_EQ(Battle().cube.Get() == held, !sameLevel);
}

INSTANTIATE_TEST_SUITE_P(Overlap, OverlapRelease, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "SameNumber" : "OtherNumber"; });

// A mouse click on a control that closes its panel is a click on the UI, not on the board: the
// held cube must stay where it is.
class ClickClosingAPanel : public BoardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClickClosingAPanel, DoesNotDropTheHeldCube) {
    const bool startOverlay = GetParam();
    StartMode(startOverlay ? GameType::Ball : GameType::Cube);
    RunFrames(FramesFor(0.6f));
    if (!startOverlay) {
        Battle().nextLevel = 1;
        Ui().OverPanel->Show(false, false);
        Settle(2.1f);
    }
    Cube* held = Battle().cube.Get();
    ASSERT_NE(held, nullptr);
    if (startOverlay) {
        Click(*Ui().StartPanel->startBtn);
        EXPECT_FALSE(Ui().StartPanel->IsShown());
    } else {
        Click(*Ui().OverPanel->adBtn);
        EXPECT_FALSE(Ui().OverPanel->IsShown());
        held = Battle().cube.Get();  // the continue made a new one
        ASSERT_NE(held, nullptr);
    }
    EXPECT_FALSE(held->isOpenRigidbody);
    EXPECT_EQ(Battle().cube.Get(), held);
    EXPECT_TRUE(Saved().empty());
}

INSTANTIATE_TEST_SUITE_P(Panels, ClickClosingAPanel, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "StartOverlay" : "Continue"; });

// ---- Saved and restored -------------------------------------------------------------------------

TEST_F(BoardTest, BoardSavedAtReleaseComesBackAsFreeBodiesAtTheNextStart) {
    StartMode(GameType::Cube);
    Place(3, {-1.6f, OnBarrier(3), 0});
    Place(5, {0.9f, OnBarrier(5), 0});
    Place(4, {0.9f, OnBarrier(5) + 1.0f, 0});
    Settle(1.5f);
    PointerDown(BoardPoint());
    PointerMove(BoardPoint(-150.0f));
    PointerUp(BoardPoint(-150.0f));
    const std::vector<game::CubeInfo> saved = Saved();
    ASSERT_EQ(saved.size(), 4u);
    Settle(1.0f);

    RestartGame();
    StartMode(GameType::Cube);
    std::vector<Cube*> restored;
    for (Cube* c : Registered())
        if (c != Battle().cube.Get()) restored.push_back(c);
    ASSERT_EQ(restored.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const Cube& c = *restored[i];
        EXPECT_EQ(c.levelNum, saved[i].level);
        EXPECT_TRUE(c.isOpenRigidbody);
        EXPECT_FALSE(c.rbody->IsKinematic());
        EXPECT_NEAR(c.GetTransform().LocalScale().x, Battle().GetSize(c.levelNum), 1e-5f)
            << "restored without the pop animation";
        const Vector3 p = c.GetTransform().Position();
        EXPECT_NEAR(p.x, saved[i].x, 0.01f);
        EXPECT_NEAR(p.y, saved[i].y, 0.02f) << "(a step of fall since)";
        const float turn = c.GetTransform().EulerAngles().z - saved[i].rotationZ;
        EXPECT_NEAR(std::remainder(turn, 360.0f), 0.0f, 0.5f) << "359.9° is -0.1°";
    }
    ASSERT_NE(Battle().cube.Get(), nullptr);
    EXPECT_EQ(Battle().cube->GetTransform().Position(), Vector3(0, SpawnY(), 0));
    EXPECT_EQ(Battle().ballLayer, "Cube");
    EXPECT_FALSE(engine::Camera::Main()->orthographic);
}

TEST_F(BoardTest, BoardSavedInSegmentThreeLandsInSegmentOne) {
    StartMode(GameType::Cube);
    game::SceneObjItem* first = Battle().map1.Get();
    PassLevel();
    game::SceneObjItem* second = Battle().map1.Get();

    // The change into segment 3: the second segment is being left, then goes back to the pool,
    // and segment 3 is the first segment's object again.
    PlacePair(Model().Level + 6, {0.0f, SpawnY() - 4.0f, 0});
    ASSERT_TRUE(RunUntil([&] { return Battle().map1.Get() != second; }, 2.5f));
    game::SceneObjItem* third = Battle().map1.Get();
    EXPECT_EQ(third, first);
    EXPECT_EQ(Battle().map2.Get(), second);
    EXPECT_EQ(third->GetTransform().Position(), Vector3(0, -25.6f, 0));
    EXPECT_EQ(third->plank->GetGameObject().GetComponent<engine::Animator>()->CurrentStateName(),
              "Idle");
    EXPECT_TRUE(third->plank->box->Enabled());
    EXPECT_FLOAT_EQ(third->plank->lockRing->LocalScale().x, 1.251022f);
    Settle(3.6f);
    EXPECT_EQ(Battle().map2.Get(), nullptr);
    EXPECT_FALSE(second->GetGameObject().ActiveSelf());
    EXPECT_EQ(Battle().sceneCount, 3);

    Place(2, {-1.5f, OnBarrier(2), 0});
    Settle(1.0f);
    PointerDown(BoardPoint());
    PointerMove(BoardPoint(100.0f));
    PointerUp(BoardPoint(100.0f));
    // In the frame of segment 1: 25.6 higher than where they are.
    std::vector<game::CubeInfo> saved = Saved();
    ASSERT_EQ(saved.size(), 2u);
    const auto byY = [](const auto& a, const auto& b) { return a.y < b.y; };
    std::sort(saved.begin(), saved.end(), byY);
    EXPECT_NEAR(saved[0].y, Board::kBarrierY + 0.2f + Battle().GetSize(2) * 0.5f, 0.02f);
    EXPECT_NEAR(saved[1].y, Board::kSpawnY, 1e-3f);

    RestartGame();
    StartMode(GameType::Cube);
    EXPECT_EQ(Battle().map1->GetTransform().Position().y, 0.0f);
    std::vector<Cube*> restored = Registered();
    std::erase(restored, Battle().cube.Get());
    ASSERT_EQ(restored.size(), 2u);
    std::sort(restored.begin(), restored.end(), [](Cube* a, Cube* b) {
        return a->GetTransform().Position().y < b->GetTransform().Position().y;
    });
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_NEAR(restored[i]->GetTransform().Position().y, saved[i].y, 0.02f);
        EXPECT_NEAR(restored[i]->GetTransform().Position().x, saved[i].x, 0.01f);
    }
    Settle(2.0f);
    // Both come to rest on the first segment's barrier.
    for (Cube* c : restored) {
        EXPECT_GT(c->GetTransform().Position().y, Board::kBarrierY);
        EXPECT_LT(c->GetTransform().Position().y, 0.0f);
    }
}

// The saved board follows the board between releases: leaving the mode (or the program being
// killed) after a merge or a blast brings back the board as it was, not as it was at the last
// release, so the same pair never merges and scores twice.
enum class Leave { Home, Quit, CloseWindow, Killed };

const char* WayName(Leave way) {
    switch (way) {
        case Leave::Home:
            return "Home";
        case Leave::Quit:
            return "Quit";
        case Leave::CloseWindow:
            return "CloseWindow";
        case Leave::Killed:
            return "Killed";
    }
    return "";
}

class LeaveAfterAMerge : public BoardTest, public ::testing::WithParamInterface<Leave> {
protected:
    std::vector<int> FreeLevels() {
        std::vector<int> levels;
        for (Cube* c : Registered())
            if (c->isOpenRigidbody) levels.push_back(c->levelNum);
        std::sort(levels.begin(), levels.end());
        return levels;
    }
    // Where the free bodies are, by number.
    std::map<int, Vector3> FreePlaces() {
        std::map<int, Vector3> at;
        for (Cube* c : Registered())
            if (c->isOpenRigidbody) at[c->levelNum] = c->GetTransform().Position();
        return at;
    }
    // Leaves the mode the given way and starts it again (in a new run of the program where the
    // way out ended the old one).
    void LeaveAndComeBack() {
        switch (GetParam()) {
            case Leave::Home:
                Click(*Ui().GamePanel->homeBtn);
                ASSERT_TRUE(Ui().HomePanel->IsShown());
                break;
            case Leave::Quit:
                PressBack();
                Tap(*Ui().ExitPanel->yes.Get());
                ASSERT_TRUE(engine::Application::QuitRequested());
                RestartGame();
                break;
            case Leave::CloseWindow:
                dynamic_cast<engine::HeadlessBackend&>(Engine().GetBackend()).RequestClose();
                RunFrames(1);
                RestartGame();
                break;
            case Leave::Killed:  // no way out at all: the engine just stops
                RestartGame();
                break;
        }
        mergesBefore = Battle().mergeCount;
        StartMode(GameType::Cube);
        Settle(2.0f);
    }
    int mergesBefore = 0;
};

TEST_P(LeaveAfterAMerge, ComesBackWithTheSameScoreAndBodies) {
    StartMode(GameType::Cube);
    RunFrames(FramesFor(0.6f));
    const int level = Battle().cube->levelNum;
    Place(5, {-1.5f, OnBarrier(5), 0});
    Place(level, {0.0f, OnBarrier(level), 0});
    Settle(0.5f);
    Drop();  // saved at once, before the merge
    ASSERT_TRUE(RunUntil([&] { return Battle().mergeCount == 1; }, 2.0f));
    Settle(1.0f);
    const int score = Model().Score;
    ASSERT_EQ(score, level);
    const std::vector<int> bodies = FreeLevels();
    ASSERT_EQ(bodies, (std::vector<int>{level + 1, 5}));

    LeaveAndComeBack();
    EXPECT_EQ(Battle().mergeCount, mergesBefore) << "the pair merged again";
    EXPECT_EQ(Model().Score, score);
    EXPECT_EQ(FreeLevels(), bodies);
}

// A blast moves bodies without a merge: only leaving saves where they went.
using LeaveAfterABlast = LeaveAfterAMerge;

TEST_P(LeaveAfterABlast, ComesBackWithTheBodiesWhereTheyLay) {
    StartMode(GameType::Cube);
    const std::map<int, Vector3> placed{{4, {-1.6f, OnBarrier(4), 0}},
                                        {5, {0.6f, OnBarrier(5), 0}}};
    for (const auto& [level, at] : placed)
        Place(level, at);
    Settle(0.5f);
    Battle().CutBall(false);
    Cube* shuffle = Battle().cube.Get();
    RunFrames(FramesFor(0.6f));
    Drop();
    ASSERT_TRUE(RunUntil([&] { return !shuffle->GetGameObject().ActiveSelf(); }, 1.0f));
    Settle(2.5f);
    const std::map<int, Vector3> blasted = FreePlaces();
    ASSERT_EQ(blasted.size(), 2u);
    ASSERT_GT(glm::distance(blasted.at(5), placed.at(5)), 0.3f) << "the blast pushed it";

    LeaveAndComeBack();
    const std::map<int, Vector3> back = FreePlaces();
    ASSERT_EQ(back.size(), 2u);
    for (const auto& [level, at] : blasted)
        EXPECT_LT(glm::distance(back.at(level), at), 0.05f) << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveAfterABlast,
                         ::testing::Values(Leave::Home, Leave::Quit, Leave::CloseWindow),
                         [](const auto& p) { return WayName(p.param); });

INSTANTIATE_TEST_SUITE_P(Ways, LeaveAfterAMerge,
                         ::testing::Values(Leave::Home, Leave::Quit, Leave::CloseWindow,
                                           Leave::Killed),
                         [](const auto& p) { return WayName(p.param); });

// ---- Restart and continue ----------------------------------------------------------------------

TEST_F(BoardTest, RestartKeepsTheLevelAndClearsScoreBestLevelAndBoard) {
    StartMode(GameType::Cube);
    game::ModelInfo& m = Model();
    m.Level = 3;
    m.Score = 50;
    m.BestScore = 80;
    m.BestLevel = 9;
    Place(4, {-1.0f, OnBarrier(4), 0});
    Place(6, {1.0f, OnBarrier(6), 0});
    Battle().MoveCamera({0.0f, -9.8f, CameraPosition().z}, true);
    game::GamePanel& hud = *Ui().GamePanel.Get();

    Tap(*hud.startAgainBtn);
    EXPECT_TRUE(Battle().isPause);
    Tap(*hud.confirm);
    EXPECT_FALSE(Active(hud.ReopenPanel));
    EXPECT_EQ(m.Score, 0);
    EXPECT_EQ(m.BestLevel, 0);
    EXPECT_EQ(m.Level, 3);
    EXPECT_EQ(m.BestScore, 80);
    EXPECT_TRUE(Saved().empty());
    EXPECT_TRUE(Model().CubeDataList.has_value());
    ASSERT_EQ(Registered().size(), 1u);
    EXPECT_EQ(Registered().front(), Battle().cube.Get());
    EXPECT_EQ(Battle().cube->GetTransform().Position(), Vector3(0, Board::kSpawnY, 0));
    EXPECT_FALSE(Battle().isPause);
    EXPECT_EQ(Battle().sceneCount, 1);
    EXPECT_EQ(Battle().map1->plank->cube->levelNum, 10);
    EXPECT_EQ(CameraPosition().y, 3.0f);
    EXPECT_EQ(hud.score->GetText(), "0");
}

TEST_F(BoardTest, ContinueRemovesTheSmallNumbersAndTheHeldCube) {
    StartMode(GameType::Cube);
    Model().Level = 2;  // with numMax 3: every cube up to level 4 goes
    ASSERT_EQ(Battle().numMax, 3);
    std::vector<Cube*> cubes = {
        &Place(1, {-2.0f, OnBarrier(1), 0}), &Place(2, {-1.3f, OnBarrier(2), 0}),
        &Place(3, {-0.5f, OnBarrier(3), 0}), &Place(4, {0.3f, OnBarrier(4), 0}),
        &Place(5, {1.2f, OnBarrier(5), 0}),  &Place(6, {1.2f, OnBarrier(5) + 1.2f, 0})};
    Settle(1.0f);
    Cube* held = Battle().cube.Get();
    RunFrames(FramesFor(0.6f));
    held->GetTransform().SetPosition({1.0f, SpawnY(), 0});  // dragged aside

    Battle().CleanGlobule();
    for (Cube* c : cubes)
        EXPECT_EQ(IsRegistered(c), c->levelNum >= 5) << "level " << c->levelNum;
    Cube* next = Battle().cube.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetTransform().Position(), Vector3(0, SpawnY(), 0));
    EXPECT_EQ(Registered().size(), 3u);
    std::vector<int> savedLevels;
    for (const auto& info : Saved())
        savedLevels.push_back(info.level);
    std::sort(savedLevels.begin(), savedLevels.end());
    EXPECT_EQ(savedLevels, (std::vector<int>{5, 6}));
    EXPECT_FALSE(Battle().isPause);
}

}  // namespace
}  // namespace battletest
