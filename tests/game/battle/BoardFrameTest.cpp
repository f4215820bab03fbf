// The board's frame holds what is pressed into it: a body that the weight of a tall pile has
// pushed into the barrier, a wall or the corner between them comes back out on the board's side,
// and the board watch sees how deep it was.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "app/BoardWatch.h"
#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

struct PressCase {
    std::string name;
    GameType mode;
    // Where the body's centre is found: x, and y above the barrier's top face (negative: under
    // it). Small bodies (level 1, 0.5 across) are the ones a pile presses deepest.
    float x;
    float aboveFloor;
    friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }
};

class PressedIntoTheFrame : public BattleTest, public ::testing::WithParamInterface<PressCase> {
protected:
    app::BoardWatch& Watch() {
        return engine::CreateGameObject("BoardWatch").AddComponent<app::BoardWatch>();
    }
};

TEST_P(PressedIntoTheFrame, ComesBackOutOnTheBoardsSide) {
    const PressCase& c = GetParam();
    StartMode(c.mode);
    app::BoardWatch& watch = Watch();
    const float floor = Battle().map1->GetTransform().Position().y + Board::FloorY();
    const float half = Battle().GetSize(1) * 0.5f;
    Cube& body = Place(1, {c.x, floor + c.aboveFloor, 0.0f});
    Settle(1.0f);
    const Vector3 p = body.GetTransform().Position();
    EXPECT_LE(std::fabs(p.x) + half, Board::kInnerHalfWidth + 0.01f) << "in a wall at x " << p.x;
    EXPECT_GE(p.y - half, floor - 0.01f) << "under the barrier at y " << p.y;
    EXPECT_LT(p.y, floor + 1.0f) << "thrown up";
    EXPECT_EQ(watch.Escaped(), 0) << "the watch saw it outside";
}

// The deepest cases are as deep as long sessions press small bodies (their centre a third of a
// unit past the face); a centre just past a face is pushed out by that face or another one
// nearby, never by one behind it.
INSTANTIATE_TEST_SUITE_P(
    Bodies, PressedIntoTheFrame,
    ::testing::Values(PressCase{"BallDeepInTheBarrier", GameType::Ball, 1.2f, -0.3f},
                      PressCase{"BallOnTheMiddleOfTheBarrier", GameType::Ball, 0.02f, -0.1f},
                      PressCase{"BallDeepInAWall", GameType::Ball, 2.85f, 1.0f},
                      PressCase{"BallInTheCorner", GameType::Ball, 2.55f, -0.05f},
                      PressCase{"BallDeepInTheCorner", GameType::Ball, -2.6f, -0.3f},
                      PressCase{"CubeDeepInTheBarrier", GameType::Cube, -1.2f, -0.3f},
                      PressCase{"CubeOnTheMiddleOfTheBarrier", GameType::Cube, -0.02f, -0.1f},
                      PressCase{"CubeDeepInAWall", GameType::Cube, -2.85f, 1.0f},
                      PressCase{"CubeInTheCorner", GameType::Cube, 2.55f, -0.05f}),
    [](const auto& p) { return p.param.name; });

// What the frame's depth and the solver leave over: a body whose centre a step has left past a
// wall's face or under the barrier's top has it put back just inside by the end of the frame,
// and says so.
struct OutsideCase {
    std::string name;
    GameType mode;
    float x;
    float aboveFloor;
    Vector3 velocity;  // still moving outwards
    friend void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }
};

class FoundOutside : public BattleTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(FoundOutside, IsPutBackInsideAtOnce) {
    const OutsideCase& c = GetParam();
    StartMode(c.mode);
    const float floor = Battle().map1->GetTransform().Position().y + Board::FloorY();
    Cube& body = Place(1, {c.x, floor + c.aboveFloor, 0.0f});
    body.rbody->SetVelocity(c.velocity);
    RunFrames(1);
    const Vector3 p = body.GetTransform().Position();
    EXPECT_LE(std::fabs(p.x), Board::kInnerHalfWidth) << "centre past a wall at x " << p.x;
    EXPECT_GE(p.y, floor) << "centre under the barrier at y " << p.y;
    EXPECT_TRUE(log.Contains("put back inside"));
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, FoundOutside,
    ::testing::Values(OutsideCase{"BallPastTheRightWall", GameType::Ball, 2.6f, 2.0f, {2, 0, 0}},
                      OutsideCase{"BallUnderTheBarrier", GameType::Ball, 0.5f, -0.1f, {0, -2, 0}},
                      OutsideCase{"CubePastTheLeftWall", GameType::Cube, -2.6f, 2.0f, {-2, 0, 0}},
                      OutsideCase{"CubeUnderTheBarrier", GameType::Cube, 0.5f, -0.1f, {0, -2, 0}}),
    [](const auto& p) { return p.param.name; });

// Bodies held where they are found, each as deep in as a pile presses: the watch reports the
// deepest, a box by its turned corner.
TEST_F(BattleTest, TheBoardWatchReportsTheDeepestPress) {
    StartMode(GameType::Cube);
    auto& watch = engine::CreateGameObject("BoardWatch").AddComponent<app::BoardWatch>();
    const float floor = Battle().map1->GetTransform().Position().y + Board::FloorY();
    const float half = Battle().GetSize(1) * 0.5f;
    PlaceFixed(1, {-1.0f, floor + half - 0.05f, 0.0f});
    Cube& turned = PlaceFixed(1, {Board::kInnerHalfWidth - half, floor + 2.0f, 0.0f});
    turned.GetTransform().SetEulerAngles({0.0f, 0.0f, 45.0f});
    RunFrames(1);
    EXPECT_NEAR(watch.DeepestPress(), half * std::sqrt(2.0f) - half, 1e-3f);
    EXPECT_EQ(watch.Escaped(), 0);
}

// A full board's weight is carried, not sunk: sixty balls of mixed sizes, free in the board's
// plane under the game's gravity and solver (no numbers on them, so nothing merges), stand on
// the barrier and against the walls within a few hundredths of their faces, and the bottom row
// comes to rest instead of falling and being pushed back every step.
TEST_F(BattleTest, AFullBoardStandsOnTheBarrierWithoutSinking) {
    StartMode(GameType::Ball);
    const float floor = Battle().map1->GetTransform().Position().y + Board::FloorY();
    struct Ball {
        engine::Transform* at;
        engine::Rigidbody* body;
        float radius;
    };
    std::vector<Ball> balls;
    for (int i = 0; i < 60; ++i) {
        const float radius = 0.25f + 0.075f * static_cast<float>(i * 7 % 5);
        const int row = i / 5;
        const float x =
            -1.9f + 0.95f * static_cast<float>(i % 5) + 0.2f * static_cast<float>(row % 2);
        auto& go = engine::CreateGameObject("Weight");
        go.SetLayer(engine::LayerMask::NameToLayer("Ball"));
        go.GetTransform().SetPosition({x, floor + 1.0f + 1.1f * static_cast<float>(row), 0.0f});
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.SetMass(Board::kBodyMass);
        body.SetConstraints(engine::RigidbodyConstraints::FreezePositionZ |
                            engine::RigidbodyConstraints::FreezeRotationX |
                            engine::RigidbodyConstraints::FreezeRotationY);
        go.AddComponent<engine::SphereCollider>().SetRadius(radius);
        balls.push_back({&go.GetTransform(), &body, radius});
    }
    Settle(8.0f);
    float deepest = 0.0f;
    float fastest = 0.0f;
    for (int frame = 0; frame < FramesFor(2.0f); ++frame) {
        RunFrames(1);
        for (const Ball& b : balls) {
            const Vector3 p = b.at->Position();
            deepest = std::max({deepest, floor - (p.y - b.radius),
                                std::fabs(p.x) + b.radius - Board::kInnerHalfWidth});
            fastest = std::max(fastest, std::fabs(b.body->Velocity().y));
        }
    }
    EXPECT_LT(deepest, 0.06f);
    EXPECT_LT(fastest, 0.3f);
}

}  // namespace
}  // namespace battletest
