// Merges on the board: which body survives, what an upgrade brings, and the two prop balls.
#include <map>

#include "engine/render/SpriteRenderer.h"
#include "game/ui/StartPanel.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using game::ObjectPool;

// Resting height of a body of `size` on the closed barrier.
float OnBarrier(float size) {
    return Board::kBarrierY + 0.2f + size * 0.5f;
}

class MergeTest : public BattleTest {
protected:
    // Runs until the next merge completes; the frame it completed in, or -1.
    int RunToNextMerge(float maxSeconds = 3.0f) {
        const int before = Battle().mergeCount;
        if (!RunUntil([&] { return Battle().mergeCount != before; }, maxSeconds)) return -1;
        return Engine().FramesRun() - 1;
    }
    std::vector<engine::GameObject*> ActiveEffects() {
        return ObjectPool::Instance().GetSubPoolActive("Explode").value_or(
            std::vector<engine::GameObject*>{});
    }
};

class FallingMerge : public MergeTest, public ::testing::WithParamInterface<GameType> {};

TEST_P(FallingMerge, FallingBodyFliesToTheRestingOneAndSurvivesOneLevelUp) {
    StartMode(GetParam());
    const int level = 2;
    Cube& resting = Place(level, {0.3f, OnBarrier(Battle().GetSize(level)), 0});
    Settle(1.0f);
    const Vector3 restingAt = resting.GetTransform().Position();
    Cube& falling = Place(level, {0.3f, 1.0f, 0});
    const int score = Model().Score;

    // Just before touching, the falling body is far the faster one.
    ASSERT_TRUE(RunUntil([&] { return falling.isCollision; }, 2.0f));
    EXPECT_TRUE(resting.isCollision);
    RunFrames(FramesFor(0.25f));

    EXPECT_EQ(falling.levelNum, level + 1);
    EXPECT_TRUE(IsRegistered(&falling));
    EXPECT_TRUE(falling.GetGameObject().ActiveSelf());
    EXPECT_TRUE(falling.isOpenRigidbody);
    EXPECT_FALSE(falling.isCollision);
    EXPECT_NEAR(falling.GetTransform().Position().x, restingAt.x, 0.15f);
    EXPECT_FALSE(IsRegistered(&resting));
    EXPECT_FALSE(resting.GetGameObject().ActiveSelf());
    EXPECT_EQ(Model().Score, score + level);
}

INSTANTIATE_TEST_SUITE_P(Modes, FallingMerge, ::testing::Values(GameType::Cube, GameType::Ball),
                         [](const auto& p) { return p.param == GameType::Cube ? "Cube" : "Ball"; });

// Turns about the upright (the merge's wobble), mixed with the body's spin on the board, leave
// a cube tipped out of the board's plane; lying flat keeps its spin and which way it faces.
TEST_F(MergeTest, ATippedCubeLiesFlatKeepingItsSpinAndItsFace) {
    StartMode(GameType::Cube);
    Cube& cube = Place(2, {0.0f, 2.0f, 0});
    const auto turn = [](float degrees, Vector3 axis) { return engine::AngleAxis(degrees, axis); };
    const Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    struct Case {
        const char* name;
        engine::Quaternion pose;
        float facing;  // +1 towards the player, -1 turned round
        float spin;    // degrees about the board's normal, of the upright
    };
    for (const Case& c :
         {Case{"flat already", turn(30, z), 1.0f, 30.0f},
          Case{"tipped 10 degrees", turn(30, z) * turn(10, x), 1.0f, 30.0f},
          Case{"turned round and tipped", turn(-50, z) * turn(183, y), -1.0f, -50.0f},
          Case{"a wobble cut short", turn(20, z) * turn(-150, y), -1.0f, 20.0f}}) {
        SCOPED_TRACE(c.name);
        cube.GetTransform().SetRotation(c.pose);
        cube.LieFlat();
        const engine::Quaternion pose = cube.GetTransform().Rotation();
        const Vector3 facing = pose * z;
        const Vector3 up = pose * y;
        EXPECT_NEAR(facing.z, c.facing, 1e-5f);
        EXPECT_NEAR(up.z, 0.0f, 1e-5f);
        EXPECT_NEAR(std::atan2(-up.x, up.y) * engine::kRad2Deg, c.spin, 0.5f);
    }
}

TEST_F(MergeTest, MergeSpeedCountsOnlyXAndY) {
    StartMode(GameType::Cube);
    Cube& c = Place(3, {0, 2.0f, 0});
    c.rbody->SetConstraints(engine::RigidbodyConstraints::None);
    c.rbody->SetUseGravity(false);
    struct Case {
        Vector3 velocity;
        float speed;
    };
    for (const Case& k : {Case{{3, 0, 0}, 3.0f}, Case{{0, -3, 0}, 3.0f}, Case{{-2, 1.5f, 0}, 3.5f},
                          Case{{0, 0, 9}, 0.0f}, Case{{1, -1, -9}, 2.0f}}) {
        c.rbody->SetVelocity(k.velocity);
        EXPECT_FLOAT_EQ(c.MergeSpeed(), k.speed)
            << k.velocity.x << "," << k.velocity.y << "," << k.velocity.z;
    }
}

// Two equal bodies that touch with exactly the same speed: the pair still merges once, and the
// body whose contact callback runs first (the engine calls the body activated first first)
// claims it and survives.
class EqualSpeeds : public MergeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EqualSpeeds, TheBodyWhoseCallbackRunsFirstSurvives) {
    StartMode(GameType::Cube);
    const bool leftFirst = GetParam();
    const int level = 3;
    const float half = Battle().GetSize(level) * 0.5f - 0.001f;
    Cube& first = Place(level, {leftFirst ? -half : half, 2.0f, 0});
    Cube& second = Place(level, {leftFirst ? half : -half, 2.0f, 0});
    const int merges = Battle().mergeCount;

    // Claimed at the first contact: the flight of 0.2 s ends in a quarter of a second.
    ASSERT_NE(RunToNextMerge(0.25f), -1);
    RunFrames(FramesFor(0.5f));

    EXPECT_EQ(Battle().mergeCount, merges + 1);
    EXPECT_TRUE(IsRegistered(&first));
    EXPECT_EQ(first.levelNum, level + 1);
    EXPECT_FALSE(IsRegistered(&second));
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Order, EqualSpeeds, ::testing::Bool(), [](const auto& p) {
    return p.param ? "LeftPlacedFirst" : "RightPlacedFirst";
});

TEST_F(MergeTest, UpgradeScoresSoundsAndShowsTheEffectAtTheBody) {
    StartMode(GameType::CubeSZ);
    const int level = 4;
    auto [left, right] = PlacePair(level, {1.0f, 1.0f, 0});
    const int score = Model().Score;
    const int booms = Played("ball_boom");

    const int frame = RunToNextMerge();
    ASSERT_NE(frame, -1);
    Cube* survivor = IsRegistered(left) ? left : right;
    EXPECT_EQ(survivor->levelNum, level + 1);
    EXPECT_EQ(Model().Score, score + level);
    EXPECT_EQ(Model().BestLevel, level + 1);
    // The merge sound, once, in the frame of the upgrade.
    EXPECT_EQ(Played("ball_boom"), booms + 1);
    const auto& clips = engine::Audio::Current()->PlayedClips();
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.back().clip, "ball_boom");
    EXPECT_EQ(clips.back().frame, frame);

    auto effects = ActiveEffects();
    ASSERT_EQ(effects.size(), 1u);
    engine::GameObject& effect = *effects.front();
    const Vector3 at = effect.GetTransform().Position();
    EXPECT_NEAR(glm::distance(at, survivor->GetTransform().Position()), 0.0f, 1e-3f);
    EXPECT_NEAR(effect.GetTransform().LocalScale().x, 1.0f + 0.1f * level, 1e-5f);
    engine::Transform* tinted = effect.GetTransform().GetChild(1);
    ASSERT_NE(tinted, nullptr);
    auto* sprite = tinted->GetGameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    const engine::Color want = Battle().GetColor(level + 1);
    EXPECT_FLOAT_EQ(sprite->color.r, want.r);
    EXPECT_FLOAT_EQ(sprite->color.g, want.g);
    EXPECT_FLOAT_EQ(sprite->color.b, want.b);

    // The effect plays for a moment and goes back to the pool.
    RunFrames(FramesFor(0.4f));
    EXPECT_TRUE(effect.ActiveSelf());
    RunFrames(FramesFor(0.2f));
    EXPECT_FALSE(effect.ActiveSelf());
    EXPECT_TRUE(ActiveEffects().empty());
}

// Three merges: the second 0.2 s after the first, the third 0.6 s after the first.
class MergeVibration : public MergeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MergeVibration, AtMostOnceEveryHalfSecond) {
    const bool on = GetParam();
    Data().SetVibrate(on);
    StartMode(GameType::Cube);
    const int start = Vibrations();
    // The pairs are placed 12 and 36 frames after the first; each merges the same time later.
    // Their levels differ, so the three survivors never merge with each other.
    const std::map<int, std::pair<int, float>> placeAt = {
        {0, {2, -1.5f}}, {12, {3, 0.0f}}, {36, {4, 1.5f}}};
    std::vector<int> frames;
    std::vector<int> counts;
    for (int f = 0; f < 80; ++f) {
        if (auto it = placeAt.find(f); it != placeAt.end())
            PlacePair(it->second.first, {it->second.second, 2.0f, 0});
        const int before = Battle().mergeCount;
        RunFrames(1);
        ASSERT_LE(Battle().mergeCount, before + 1) << "the merges must come one by one";
        if (Battle().mergeCount == before) continue;
        frames.push_back(f);
        counts.push_back(Vibrations() - start);
    }
    ASSERT_EQ(frames.size(), 3u);
    ASSERT_EQ(frames[1] - frames[0], 12);
    ASSERT_EQ(frames[2] - frames[0], 36);
    EXPECT_EQ(counts, (on ? std::vector<int>{1, 1, 2} : std::vector<int>{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Setting, MergeVibration, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "On" : "Off"; });

// ---- The prop balls ---------------------------------------------------------------------------

TEST_F(MergeTest, JokerBallReplacesTheHeldCubeAndRaisesTheCubeItLandsOn) {
    StartMode(GameType::Cube);
    Cube* oldHeld = Battle().cube.Get();
    ASSERT_NE(oldHeld, nullptr);
    const int level = 3;
    Cube& target = Place(level, {0, OnBarrier(Battle().GetSize(level)), 0});
    Settle(1.0f);

    Battle().CutBall(true);
    Cube* joker = Battle().cube.Get();
    ASSERT_NE(joker, nullptr);
    EXPECT_TRUE(joker->isSmokeBall);
    EXPECT_EQ(joker->GetGameObject().name, "Cube_Joker");
    EXPECT_FALSE(IsRegistered(joker));
    EXPECT_FALSE(IsRegistered(oldHeld));
    EXPECT_FALSE(oldHeld->GetGameObject().ActiveSelf());
    EXPECT_EQ(joker->GetTransform().Position(), Vector3(0, SpawnY(), 0));
    EXPECT_TRUE(joker->rbody->IsKinematic());

    const int score = Model().Score;
    const int booms = Played("ball_boom");
    RunFrames(FramesFor(0.6f));  // the pop animation
    Drop();
    EXPECT_FALSE(joker->rbody->IsKinematic());
    ASSERT_TRUE(RunUntil([&] { return target.levelNum == level + 1; }, 3.0f));

    EXPECT_EQ(Model().Score, score + level);
    EXPECT_EQ(Played("ball_boom"), booms + 1);
    EXPECT_EQ(ActiveEffects().size(), 1u);
    EXPECT_TRUE(IsRegistered(&target));
    EXPECT_FALSE(target.isCollision);
    EXPECT_FALSE(joker->GetGameObject().ActiveSelf());
    // The target stayed where it was; the joker flew to it.
    EXPECT_NEAR(target.GetTransform().Position().x, 0.0f, 0.05f);
}

TEST_F(MergeTest, ShuffleBallDroppedIntoAnEmptyBoardIsRecycledOneSecondAfterRelease) {
    StartMode(GameType::Cube);
    Battle().CutBall(false);
    Cube* shuffle = Battle().cube.Get();
    ASSERT_NE(shuffle, nullptr);
    EXPECT_TRUE(shuffle->isShuffleBall);
    RunFrames(FramesFor(0.6f));
    RunFrames(FramesFor(3.0f));
    EXPECT_TRUE(shuffle->GetGameObject().ActiveSelf()) << "held, it waits for the player";

    Drop();  // released in this frame
    RunFrames(FramesFor(0.95f));
    EXPECT_TRUE(shuffle->GetGameObject().ActiveSelf());
    EXPECT_LT(shuffle->GetTransform().Position().y, SpawnY() - 3.0f) << "it fell meanwhile";
    RunFrames(FramesFor(0.1f));
    EXPECT_FALSE(shuffle->GetGameObject().ActiveSelf());
}

// A drop from the spawn point reaches the barrier well within the shuffle ball's one second, so
// the ball reaches the lowest pile there is: one small body on the barrier.
class ShuffleOverALowPile : public MergeTest, public ::testing::WithParamInterface<GameType> {};

TEST_P(ShuffleOverALowPile, ReachesItAndBlastsItAway) {
    const GameType mode = GetParam();
    StartMode(mode);
    if (mode == GameType::Ball) Ui().StartPanel->StartGame();  // the overlay's play button
    const Vector3 at{0.3f, OnBarrier(Battle().GetSize(1)), 0.0f};
    Cube& body = Place(1, at);
    Settle(0.5f);
    Battle().CutBall(false);
    Cube* shuffle = Battle().cube.Get();
    RunFrames(FramesFor(0.6f));
    Drop();
    const int released = Engine().FramesRun() - 1;
    ASSERT_TRUE(RunUntil([&] { return !shuffle->GetGameObject().ActiveSelf(); }, 1.2f));
    const float flight = static_cast<float>(Engine().FramesRun() - 1 - released) / 60.0f;
    RecordProperty("flight", std::to_string(flight));
    // Gone before its second was up: it touched the body and blasted (the ball mode's blast is
    // mild: 1000 against 5000).
    EXPECT_LT(flight, 0.9f) << "gone at the end of its second, not on touching the pile";
    Settle(0.3f);
    EXPECT_GT(glm::distance(body.GetTransform().Position(), at),
              mode == GameType::Cube ? 0.3f : 0.04f)
        << "not blasted";
}

INSTANTIATE_TEST_SUITE_P(Modes, ShuffleOverALowPile,
                         ::testing::Values(GameType::Cube, GameType::Ball),
                         [](const auto& p) { return p.param == GameType::Cube ? "Cube" : "Ball"; });

TEST_F(MergeTest, ShuffleBallBlastsTheCubesAroundItAwayAndIsRecycledAtOnce) {
    StartMode(GameType::Cube);
    // Three fixed pedestals under the spawn point with a cube waiting on each side one, and, just
    // out of the blast's reach, a cube on a fourth pedestal high up at the side (a blast from
    // below would lift it clear off). The ball lands on the centre one just after the next held
    // cube appeared (0.4 s after the release), close enough to reach it.
    const float pedestalSize = Battle().GetSize(9);
    const float pedestalTop = SpawnY() - 3.3f;
    Cube& centre = PlaceFixed(9, {0, pedestalTop - pedestalSize * 0.5f, 0});
    PlaceFixed(9, {-1.6f, pedestalTop - pedestalSize * 0.5f, 0});
    PlaceFixed(9, {1.6f, pedestalTop - pedestalSize * 0.5f, 0});
    const float small = Battle().GetSize(2);
    Cube& left = Place(2, {-1.6f, pedestalTop + small * 0.5f, 0});
    Cube& right = Place(2, {1.6f, pedestalTop + small * 0.5f, 0});
    const float highTop = SpawnY() - 0.4f;
    PlaceFixed(9, {-1.8f, highTop - pedestalSize * 0.5f, 0});
    Cube& far = Place(2, {-1.8f, highTop + small * 0.5f, 0});
    Settle(1.0f);

    Battle().CutBall(false);
    Cube* shuffle = Battle().cube.Get();
    ASSERT_NE(shuffle, nullptr);
    RunFrames(FramesFor(0.6f));
    Drop();
    ASSERT_TRUE(shuffle->isOpenRigidbody);
    const Vector3 leftAt = left.GetTransform().Position();
    const Vector3 rightAt = right.GetTransform().Position();
    const Vector3 farAt = far.GetTransform().Position();

    // It hits the centre pedestal before its own second is up, and goes at once.
    ASSERT_TRUE(RunUntil([&] { return !shuffle->GetGameObject().ActiveSelf(); }, 0.9f));
    EXPECT_LT(shuffle->GetTransform().Position().y, pedestalTop + 1.0f);
    // By now the next held cube waits at the spawn point, inside the blast's reach.
    Cube* held = Battle().cube.Get();
    ASSERT_NE(held, nullptr);
    const Vector3 heldAt = held->GetTransform().Position();
    ASSERT_LT(glm::distance(heldAt, shuffle->GetTransform().Position()), 3.0f);
    ASSERT_GT(glm::distance(far.GetTransform().Position(), shuffle->GetTransform().Position()),
              3.2f);

    RunFrames(FramesFor(0.1f));
    EXPECT_LT(left.GetTransform().Position().x, leftAt.x - 0.3f);
    EXPECT_GT(right.GetTransform().Position().x, rightAt.x + 0.3f);
    EXPECT_LT(glm::distance(far.GetTransform().Position(), farAt), 0.01f);
    EXPECT_EQ(held->GetTransform().Position(), heldAt);
    EXPECT_EQ(centre.levelNum, 9) << "a blast is no merge";
    EXPECT_TRUE(IsRegistered(&centre));
}

}  // namespace
}  // namespace battletest
