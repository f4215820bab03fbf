// The level change: a merge that reaches the unlock number opens the barrier, the game moves one
// segment down and play resumes there.
#include <map>

#include "engine/render/Animator.h"
#include "game/battle/Planks.h"
#include "game/ui/GamePanel.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

class LevelFlowTest : public BattleTest {
protected:
    // Two bodies of `level` that merge at once, in the middle of the segment.
    void MergeTo(int level) { PlacePair(level - 1, {0.0f, SpawnY() - 4.0f, 0}); }
    std::string BarrierState(game::SceneObjItem& segment) {
        return segment.plank->GetGameObject().GetComponent<engine::Animator>()->CurrentStateName();
    }
};

TEST_F(LevelFlowTest, UnlockingMergeStartsTheLevelChangeTimeline) {
    StartMode(GameType::Cube);
    ASSERT_EQ(Model().Level, 1);
    game::SceneObjItem* first = Battle().map1.Get();
    ASSERT_EQ(first->plank->cube->levelNum, 8) << "Level 1 unlocks at 2^8";
    Cube* held = Battle().cube.Get();
    ASSERT_NE(held, nullptr);
    // A body lying on the barrier drops through into the next segment; one held above the new
    // spawn point is cleared when the new level starts.
    const float small = Battle().GetSize(2);
    Cube& lying = Place(2, {-1.8f, Board::kBarrierY + 0.2f + small * 0.5f, 0});
    Battle().CreateCube(5, false);
    Cube* stuck = Battle().cube.Get();
    stuck->GetTransform().SetPosition({1.6f, 0.0f, 0});
    Battle().cube = held;
    Settle(1.0f);

    const float cameraY = CameraPosition().y;
    PlacePair(7, {0.3f, SpawnY() - 4.0f, 0});
    Cube* unlocking = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (Cube* c : Registered())
                if (c->levelNum == 8) unlocking = c;
            return unlocking != nullptr;
        },
        1.0f));
    const int t0 = Engine().FramesRun() - 1;  // the frame of the unlocking merge
    EXPECT_TRUE(Battle().isPause);

    // t = 0: paused (a drag no longer moves the held cube) and one barrier step.
    PointerDown(BoardPoint());
    PointerMove(BoardPoint(120.0f));
    PointerUp(BoardPoint(120.0f));
    EXPECT_EQ(held->GetTransform().Position().x, 0.0f);
    EXPECT_FALSE(held->isOpenRigidbody);
    EXPECT_EQ(BarrierState(*first), "Unlock");

    // Frame (after t0) of each step of the change.
    std::map<std::string, int> at;
    auto note = [&](const std::string& what, bool now) {
        if (now && !at.count(what)) at[what] = Engine().FramesRun() - 1 - t0;
    };
    while (Engine().FramesRun() - t0 < FramesFor(5.5f)) {
        RunFrames(1);
        game::SceneObjItem* current = Battle().map1.Get();
        note("level 2", Model().Level == 2);
        note("next segment", current != first);
        note("held recycled", !held->GetGameObject().ActiveSelf());
        note("unlocking cube gone", !unlocking->GetGameObject().ActiveSelf());
        note("barrier open", BarrierState(*first) == "Open");
        note("collider off", !first->plank->box->Enabled());
        note("camera moving", CameraPosition().y < cameraY - 1e-4f);
        note("camera arrived", CameraPosition().y <= cameraY - 12.8f + 1e-3f);
        note("old segment back", !first->GetGameObject().ActiveSelf());
        note("resumed", !Battle().isPause);
        // (the pool may hand out the recycled held cube's object again)
        note("new held cube", at.count("held recycled") && Battle().cube);
        if (at.count("next segment") && at["next segment"] == Engine().FramesRun() - 1 - t0) {
            // t = 1.5 s: the next segment below, its top open, its barrier on the next number.
            EXPECT_EQ(current->GetTransform().Position(), Vector3(0, -12.8f, 0));
            EXPECT_TRUE(current->upAisle->GetGameObject().ActiveSelf());
            EXPECT_FALSE(current->upWall->GetGameObject().ActiveSelf());
            EXPECT_EQ(current->plank->cube->levelNum, 9);
            EXPECT_EQ(Battle().map2.Get(), first);
            EXPECT_TRUE(first->plank->box->Enabled());
        }
    }
    ASSERT_EQ(at.size(), 11u) << "every step happened";
    const int s = 60;
    EXPECT_NEAR(at["level 2"], 1.5 * s, 1);
    EXPECT_EQ(at["next segment"], at["level 2"]);
    EXPECT_EQ(at["held recycled"], at["level 2"]);
    EXPECT_NEAR(at["unlocking cube gone"], 2.0 * s, 2);
    EXPECT_NEAR(at["collider off"], 2.1 * s, 2);
    EXPECT_NEAR(at["barrier open"], 2.1 * s, 2);
    EXPECT_NEAR(at["camera moving"], 3.0 * s, 2);
    EXPECT_NEAR(at["camera arrived"], 5.0 * s, 2);
    EXPECT_NEAR(at["old segment back"], 5.0 * s, 2);
    EXPECT_EQ(at["resumed"], at["old segment back"]);
    EXPECT_EQ(at["new held cube"], at["old segment back"]);

    // After t = 5 s: one level further down, playing again.
    game::SceneObjItem* current = Battle().map1.Get();
    EXPECT_EQ(Battle().map2.Get(), nullptr);
    EXPECT_NEAR(CameraPosition().y, cameraY - 12.8f, 1e-3f);
    EXPECT_FALSE(current->upAisle->GetGameObject().ActiveSelf());
    EXPECT_TRUE(current->upWall->GetGameObject().ActiveSelf());
    Cube* next = Battle().cube.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetTransform().Position(), Vector3(0, -12.8f + Board::kSpawnY, 0));
    EXPECT_TRUE(Battle().isControl);
    EXPECT_TRUE(IsRegistered(&lying));
    EXPECT_LT(lying.GetTransform().Position().y, Board::kBottom);
    EXPECT_GT(lying.GetTransform().Position().y, -12.8f + Board::kBarrierY);
    EXPECT_FALSE(IsRegistered(stuck));
    EXPECT_FALSE(IsRegistered(unlocking));
    // It ended its flight in the old barrier's display.
    EXPECT_LT(glm::distance(unlocking->GetTransform().Position(),
                            first->plank->cube->GetTransform().Position()),
              1e-3f);
}

// The goal's ball under the barrier keeps to the room there however far the game has come: at
// Level 1 it is the 256's own size, at Level 20 no wider than a 512 (its own size would spill
// over the board's frame).
class GoalBall : public LevelFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(GoalBall, FitsUnderTheBarrier) {
    Model().Level = GetParam();
    StartMode(GameType::Ball);
    Settle(1.0f);  // the goal's pop
    const Cube* goal = Battle().map1.Get()->plank->ball.Get();
    ASSERT_NE(goal, nullptr);
    const float size = goal->GetTransform().LocalScale().x;
    EXPECT_LE(size, 1.3f + 1e-4f) << "a 512 is 1.3 wide";
    if (GetParam() == 1) {
        EXPECT_NEAR(size, Battle().GetSize(8), 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GoalBall, ::testing::Values(1, 20));

// Which merges open the barrier at Level 1 (unlock number 2^8).
class UnlockLevel : public LevelFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnlockLevel, OnlyAMergeReachingTheUnlockNumberOpensTheBarrier) {
    StartMode(GameType::Cube);
    const int reached = GetParam();
    game::SceneObjItem* first = Battle().map1.Get();
    MergeTo(reached);
    Settle(1.7f);
    const bool opens = reached >= 8;
    EXPECT_EQ(Battle().isPause, opens);
    EXPECT_EQ(Model().Level, opens ? 2 : 1);
    EXPECT_EQ(Battle().map1.Get() != first, opens);
}

INSTANTIATE_TEST_SUITE_P(Reached, UnlockLevel, ::testing::Values(7, 8, 9));

TEST_F(LevelFlowTest, UnlockReachedWhilePausedWaitsForThePauseToEnd) {
    StartMode(GameType::Cube);
    game::GamePanel& hud = *Ui().GamePanel.Get();
    game::SceneObjItem* first = Battle().map1.Get();
    Tap(*hud.startAgainBtn);  // the restart question pauses the battle
    ASSERT_TRUE(Battle().isPause);
    ASSERT_TRUE(Active(hud.ReopenPanel));

    MergeTo(8);
    Settle(2.0f);
    EXPECT_EQ(Battle().mergeCount, 1);
    EXPECT_EQ(Model().Level, 1);
    EXPECT_EQ(Battle().map1.Get(), first);

    Tap(*hud.backBtn);  // closes the question and re-runs the pass test
    EXPECT_FALSE(Active(hud.ReopenPanel));
    EXPECT_TRUE(Battle().isPause) << "the barrier started to open";
    Settle(1.6f);
    EXPECT_EQ(Model().Level, 2);
    EXPECT_NE(Battle().map1.Get(), first);
}

}  // namespace
}  // namespace battletest
