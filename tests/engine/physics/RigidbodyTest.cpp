// Bodies under gravity, forces, explosions, kinematic switching and scale.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::ForceMode;
using engine::Rigidbody;

constexpr float kDt = 0.02f;
constexpr float kG = 9.81f;

TEST_F(PhysicsTest, FallsUnderGravityOneStepAtATime) {
    Floor();
    GameObject& ball = Ball({1.0f, 5.0f, -2.0f});
    Step(10);
    // Semi-implicit Euler, one step of dt each: the velocity first, then the position.
    const float fallen = kG * kDt * kDt * (10.0f * 11.0f / 2.0f);
    EXPECT_NEAR(Position(ball).y, 5.0f - fallen, 1e-4f);
    EXPECT_NEAR(Body(ball).Velocity().y, -kG * kDt * 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Position(ball).x, 1.0f);
    EXPECT_FLOAT_EQ(Position(ball).z, -2.0f);
}

struct Resting {
    std::string name;
    std::function<void(GameObject&)> shape;
    float restHeight;  // of the object's origin above the floor
    float tolerance;
    friend void PrintTo(const Resting& r, std::ostream* os) { *os << r.name; }
};

class LandsOnFloor : public PhysicsTest, public ::testing::WithParamInterface<Resting> {};

TEST_P(LandsOnFloor, AndComesToRest) {
    Floor();
    GameObject& go = World().CreateGameObject(GetParam().name);
    go.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    GetParam().shape(go);
    go.AddComponent<Rigidbody>();
    StepSeconds(3.0f);
    EXPECT_NEAR(Position(go).y, GetParam().restHeight, GetParam().tolerance);
    EXPECT_NEAR(Position(go).x, 0.0f, 1e-3f);
    EXPECT_TRUE(Body(go).IsSleeping());
}

std::vector<engine::Vector3> UnitCubeCorners() {
    std::vector<engine::Vector3> corners;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                corners.push_back({x, y, z});
    return corners;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LandsOnFloor,
    ::testing::Values(Resting{"Sphere",
                              [](GameObject& g) { g.AddComponent<engine::SphereCollider>(); }, 0.5f,
                              0.005f},
                      Resting{"Box",
                              [](GameObject& g) {
                                  g.AddComponent<engine::BoxCollider>().SetSize({2, 0.5f, 1});
                              },
                              0.25f, 0.005f},
                      Resting{"OffsetBox",
                              [](GameObject& g) {
                                  auto& box = g.AddComponent<engine::BoxCollider>();
                                  box.SetCenter({0.0f, 1.0f, 0.0f});
                              },
                              -0.5f, 0.005f},
                      Resting{"Capsule",
                              [](GameObject& g) {
                                  auto& capsule = g.AddComponent<engine::CapsuleCollider>();
                                  capsule.SetRadius(0.25f);
                                  capsule.SetHeight(1.0f);
                                  // Lying on its side: a standing capsule would topple anyway.
                                  g.GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
                              },
                              0.25f, 0.005f},
                      // A hull's surface lies one margin (0.02) outside its points.
                      Resting{"Hull",
                              [](GameObject& g) {
                                  g.AddComponent<engine::MeshCollider>().SetPoints(
                                      UnitCubeCorners(), "cube");
                              },
                              0.52f, 0.006f}),
    ByName());

struct ForceCase {
    ForceMode mode;
    float expectedDv;  // for a push of 4 on a body of mass 2
    friend void PrintTo(const ForceCase& c, std::ostream* os) {
        *os << "mode " << static_cast<int>(c.mode);
    }
};

class AddForce : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(AddForce, ChangesVelocityAsItsModeSays) {
    GameObject& go = Cube({0, 10, 0});
    Rigidbody& body = Body(go);
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    body.SetVelocity({0.0f, 0.0f, 1.0f});
    Step(1);
    body.AddForce({4.0f, 0.0f, 0.0f}, GetParam().mode);
    Step(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().expectedDv, 1e-5f);
    EXPECT_NEAR(body.Velocity().z, 1.0f, 1e-5f);
    // A force lasts one step; it does not keep pushing.
    Step(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().expectedDv, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, AddForce,
                         ::testing::Values(ForceCase{ForceMode::Force, 4.0f * kDt / 2.0f},
                                           ForceCase{ForceMode::Acceleration, 4.0f * kDt},
                                           ForceCase{ForceMode::Impulse, 4.0f / 2.0f},
                                           ForceCase{ForceMode::VelocityChange, 4.0f}));

TEST_F(PhysicsTest, ForceAddedBeforeTheBodyEntersTheWorldStillActs) {
    GameObject& go = Cube({0, 10, 0});
    Body(go).SetUseGravity(false);
    Body(go).AddForce({0.0f, 0.0f, 10.0f});
    Step(1);
    EXPECT_NEAR(Body(go).Velocity().z, 10.0f * kDt, 1e-5f);
}

struct Blast {
    std::string name;
    Vector3 body;
    float upwards;
    Vector3 expectedDv;  // force 10, radius 10, impulse, mass 1
    friend void PrintTo(const Blast& b, std::ostream* os) { *os << b.name; }
};

class ExplosionForce : public PhysicsTest, public ::testing::WithParamInterface<Blast> {};

TEST_P(ExplosionForce, PushesAwayWithFalloff) {
    GameObject& go = Ball(GetParam().body);
    Body(go).SetUseGravity(false);
    Step(1);
    Body(go).AddExplosionForce(10.0f, {0, 0, 0}, 10.0f, GetParam().upwards, ForceMode::Impulse);
    const Vector3 v = Body(go).Velocity();
    EXPECT_NEAR(v.x, GetParam().expectedDv.x, 1e-4f);
    EXPECT_NEAR(v.y, GetParam().expectedDv.y, 1e-4f);
    EXPECT_NEAR(v.z, GetParam().expectedDv.z, 1e-4f);
}

const float kDiag = 8.0f / std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Cases, ExplosionForce,
    ::testing::Values(Blast{"Near", {2, 0, 0}, 0.0f, {8, 0, 0}},
                      Blast{"Above", {0, 6, 0}, 0.0f, {0, 4, 0}},
                      Blast{"OutsideRadius", {0, 0, 12}, 0.0f, {0, 0, 0}},
                      Blast{"LiftedByUpwardsModifier", {2, 0, 0}, 2.0f, {kDiag, kDiag, 0}},
                      Blast{"AtTheShiftedCentreGoesUp", {0, -2, 0}, 2.0f, {0, 8, 0}}),
    ByName());

TEST_F(PhysicsTest, HeldKinematicBodyIsReleasedAtRestAndCanBeHeldAgain) {
    Floor();
    GameObject& ball = Ball({0.0f, 4.0f, 0.0f});
    Rigidbody& body = Body(ball);
    auto& collider = *ball.GetComponent<engine::SphereCollider>();
    body.SetIsKinematic(true);
    collider.SetIsTrigger(true);
    // The player slides it along the top: a kinematic body gets its velocity from that motion.
    for (int i = 0; i < 30; ++i) {
        ball.GetTransform().Translate({0.1f, 0.0f, 0.0f});
        RunFrames(1);
    }
    EXPECT_NEAR(Position(ball).y, 4.0f, 1e-6f);
    EXPECT_GT(body.Velocity().x, 4.0f);
    const float releasedAt = Position(ball).x;

    collider.SetIsTrigger(false);
    body.SetIsKinematic(false);
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_FALSE(collider.IsTrigger());
    EXPECT_EQ(body.Velocity(), Vector3(0.0f));
    StepSeconds(2.0f);
    EXPECT_NEAR(Position(ball).x, releasedAt, 1e-4f);
    EXPECT_NEAR(Position(ball).y, 0.5f, 0.005f);

    // Held again (as when two bodies merge): it no longer falls, and follows its Transform.
    body.SetIsKinematic(true);
    ball.GetTransform().SetPosition({-1.0f, 3.0f, 0.0f});
    StepSeconds(0.5f);
    EXPECT_EQ(Position(ball), Vector3(-1.0f, 3.0f, 0.0f));
    body.SetIsKinematic(false);
    StepSeconds(2.0f);
    EXPECT_NEAR(Position(ball).x, -1.0f, 1e-4f);
    EXPECT_NEAR(Position(ball).y, 0.5f, 0.005f);
}

TEST_F(PhysicsTest, KinematicBodyPushesWithoutBeingPushed) {
    Floor();
    GameObject& ball = Ball({1.0f, 0.5f, 0.0f});
    GameObject& pusher = Cube({-1.0f, 0.5f, 0.0f});
    Body(pusher).SetIsKinematic(true);
    StepSeconds(0.2f);
    for (int i = 0; i < 60; ++i) {
        pusher.GetTransform().Translate({0.05f, 0.0f, 0.0f});
        RunFrames(1);
    }
    EXPECT_NEAR(Position(pusher).x, 2.0f, 1e-4f);
    EXPECT_EQ(Position(pusher).y, 0.5f);
    EXPECT_GT(Position(ball).x, 2.9f) << "pushed ahead of the box";
    EXPECT_NEAR(Position(ball).y, 0.5f, 0.01f);
}

TEST_F(PhysicsTest, ScaledSphereGrowsAndRestsHigher) {
    Floor();
    GameObject& ball = Ball({0.0f, 0.6f, 0.0f});
    StepSeconds(1.5f);
    ASSERT_NEAR(Position(ball).y, 0.5f, 0.005f);
    // A merge pop tweens the scale frame by frame.
    for (int i = 1; i <= 20; ++i) {
        ball.GetTransform().SetLocalScale(Vector3(1.0f + 0.05f * static_cast<float>(i)));
        RunFrames(1);
    }
    StepSeconds(1.5f);
    EXPECT_NEAR(Position(ball).y, 1.0f, 0.005f);
    EXPECT_NEAR(Position(ball).x, 0.0f, 1e-3f);
}

// A setting changed on a body that has rested for a while (nothing else in the world
// changing) reaches it before the next step.
struct SettingCase {
    std::string name;
    std::function<void(GameObject& floor, GameObject& ball)> change;
    float height;  // where the ball's centre is a second and a half later
    friend void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }
};

class SettingOfARestingPair : public PhysicsTest,
                              public ::testing::WithParamInterface<SettingCase> {};

TEST_P(SettingOfARestingPair, TakesEffect) {
    GameObject& floor = Floor();
    GameObject& ball = Ball({0.0f, 0.5f, 0.0f});
    StepSeconds(1.0f);
    ASSERT_NEAR(Position(ball).y, 0.5f, 0.01f);
    GetParam().change(floor, ball);
    StepSeconds(1.5f);
    EXPECT_NEAR(Position(ball).y, GetParam().height, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingOfARestingPair,
    ::testing::Values(
        SettingCase{"BallRadius",
                    [](GameObject&, GameObject& ball) {
                        ball.GetComponent<engine::SphereCollider>()->SetRadius(1.0f);
                    },
                    1.0f},
        SettingCase{"FloorSize",
                    [](GameObject& floor, GameObject&) {
                        floor.GetComponent<engine::BoxCollider>()->SetSize({20.0f, 3.0f, 20.0f});
                    },
                    1.5f},
        // Without gravity, a push up carries it on at the same speed.
        SettingCase{"BallGravity",
                    [](GameObject&, GameObject& ball) {
                        ball.GetComponent<Rigidbody>()->SetUseGravity(false);
                        ball.GetComponent<Rigidbody>()->SetVelocity({0.0f, 1.0f, 0.0f});
                    },
                    2.0f}),
    [](const auto& test) { return test.param.name; });

TEST_F(PhysicsTest, ChildCollidersShapeOneBody) {
    GameObject& floor = Floor();
    auto& floorLog = floor.AddComponent<ContactLog>();
    // A dumbbell: two cubes under one Rigidbody, 2 apart.
    GameObject& root = World().CreateGameObject("Dumbbell");
    root.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    std::vector<engine::Collider*> ends;
    for (float x : {-1.0f, 1.0f}) {
        GameObject& end = World().CreateGameObject("End", &root.GetTransform());
        end.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        ends.push_back(&end.AddComponent<engine::BoxCollider>());
    }
    Rigidbody& body = root.AddComponent<Rigidbody>();
    auto& rootLog = root.AddComponent<ContactLog>();
    StepSeconds(2.0f);
    EXPECT_NEAR(Position(root).y, 0.5f, 0.005f);
    EXPECT_NEAR(root.GetTransform().GetChild(0)->Position().x, -1.0f, 1e-3f);
    EXPECT_NEAR(root.GetTransform().GetChild(1)->Position().x, 1.0f, 1e-3f);

    // Each end touches the floor as a collider of its own, on behalf of the one body; the
    // body's object hears about both.
    const std::uint64_t last = Physics().StepCount();
    std::vector<engine::Collider*> touching;
    for (const auto& e : floorLog.entries) {
        if (e.step != last) continue;
        EXPECT_EQ(e.otherBody, &body);
        touching.push_back(e.otherCollider);
    }
    EXPECT_THAT(touching, ::testing::UnorderedElementsAreArray(ends));
    int rootHeard = 0;
    for (const auto& e : rootLog.entries)
        if (e.step == last && e.other == &floor) ++rootHeard;
    EXPECT_EQ(rootHeard, 2);
}

}  // namespace
// A fast body gets a predictive contact with what it is about to hit; taking both out at once
// (the floor first) must not leave that contact naming a freed body. Under AddressSanitizer the
// wake-up walk over the contacts read the floor after it was freed.
TEST_F(PhysicsTest, BodiesTakenOutTogetherAfterAFastStepLeaveNoContactBehind) {
    GameObject& floor = Floor(0.0f, {4.0f, 0.2f, 4.0f});
    GameObject& ball = Ball({0.0f, 0.62f, 0.0f});
    Step(1);
    Body(ball).SetVelocity({0.0f, -12.0f, 0.0f});
    Step(1);  // the sweep of this step reaches the floor: a predictive contact
    floor.SetActive(false);
    ball.SetActive(false);
    Step(2);
    ball.SetActive(true);
    Step(2);
    EXPECT_GT(Position(ball).y, -1.0f);
}

}  // namespace physicstest
