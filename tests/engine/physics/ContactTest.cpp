// Collision and trigger callbacks, what callbacks may do to the bodies, and the layer filter.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using Kind = ContactLog::Kind;

TEST_F(PhysicsTest, EnterThenStayReachBothSidesWithTheOtherSide) {
    GameObject& floor = Floor();
    auto& floorLog = floor.AddComponent<ContactLog>();
    GameObject& ball = Ball({0.0f, 3.0f, 0.0f});
    auto& ballLog = ball.AddComponent<ContactLog>();
    StepSeconds(1.5f);

    const auto seen = ballLog.With(floor);
    ASSERT_GE(seen.size(), 10u);
    EXPECT_EQ(seen.front().kind, Kind::Enter);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].kind, Kind::Stay);
        EXPECT_EQ(seen[i].step, seen[i - 1].step + 1) << "a Stay every step it touches";
    }
    EXPECT_EQ(seen.back().step, Physics().StepCount());
    const auto& enter = seen.front();
    EXPECT_EQ(enter.otherCollider, floor.GetComponent<engine::BoxCollider>());
    EXPECT_EQ(enter.otherBody, nullptr);
    // The impact: the ball came down from 2.5 above its resting height.
    EXPECT_LT(enter.relativeVelocity.y, -5.0f);
    ASSERT_FALSE(enter.contacts.empty());
    EXPECT_GT(enter.contacts.front().normal.y, 0.99f);
    EXPECT_LE(enter.contacts.front().separation, 0.01f);
    EXPECT_NEAR(enter.contacts.front().point.y, 0.0f, 0.02f);

    const auto heard = floorLog.With(ball);
    ASSERT_EQ(heard.size(), seen.size());
    EXPECT_EQ(heard.front().kind, Kind::Enter);
    EXPECT_EQ(heard.front().step, enter.step);
    EXPECT_EQ(heard.front().otherBody, &Body(ball));
    EXPECT_GT(heard.front().relativeVelocity.y, 5.0f);
    EXPECT_LT(heard.front().contacts.front().normal.y, -0.99f);
}

// Hears through the overrides of the class it derives from.
class InheritedLog : public ContactLog {};

TEST_F(PhysicsTest, ListenersAddedOrEnabledDuringAContactHearItFromTheNextStep) {
    GameObject& floor = Floor();
    GameObject& ball = Ball({0.0f, 0.6f, 0.0f});
    StepSeconds(1.0f);  // at rest on the floor, touching it every step

    auto& log = ball.AddComponent<InheritedLog>();
    Step(1);
    ASSERT_EQ(log.With(floor).size(), 1u);
    EXPECT_EQ(log.entries.back().step, Physics().StepCount());

    log.SetEnabled(false);
    Step(3);
    EXPECT_EQ(log.entries.size(), 1u);
    log.SetEnabled(true);
    Step(1);
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries.back().step, Physics().StepCount());
    // The floor's side: a listener added to scenery hears the same contact.
    auto& floorLog = floor.AddComponent<ContactLog>();
    Step(1);
    ASSERT_EQ(floorLog.With(ball).size(), 1u);
}

TEST_F(PhysicsTest, AColliderOwnerReadsNullOnceDestroyedOrAsAnotherType) {
    GameObject& ball = Ball({0.0f, 5.0f, 0.0f});
    auto& collider = *ball.GetComponent<engine::Collider>();
    auto& log = ball.AddComponent<ContactLog>();
    collider.SetOwner(&log);
    EXPECT_EQ(collider.Owner<ContactLog>(), &log);
    EXPECT_EQ(collider.Owner<InheritedLog>(), nullptr);
    engine::Destroy(log);
    EXPECT_EQ(collider.Owner<ContactLog>(), nullptr);
}

// The floor hears who speaks for the ball it touches, also after the owner was named anew or
// destroyed between two steps of a pair at rest.
TEST_F(PhysicsTest, ACollisionNamesTheOtherCollidersOwnerAsItIsNow) {
    GameObject& floor = Floor();
    GameObject& ball = Ball({0.0f, 0.5f, 0.0f});
    auto& collider = *ball.GetComponent<engine::Collider>();
    struct Listener : engine::Component {
        std::vector<ContactLog*> heard;
        void OnCollisionStay(const engine::Collision& c) override {
            heard.push_back(c.Owner<ContactLog>());
        }
    };
    auto& listener = floor.AddComponent<Listener>();
    auto& first = ball.AddComponent<ContactLog>();
    auto& second = ball.AddComponent<InheritedLog>();
    collider.SetOwner(&first);
    StepSeconds(1.0f);
    ASSERT_FALSE(listener.heard.empty());
    EXPECT_EQ(listener.heard.back(), &first);

    collider.SetOwner(&second);
    Step(1);
    EXPECT_EQ(listener.heard.back(), &second) << "a derived type is found too";
    engine::Destroy(second);
    Step(1);
    EXPECT_EQ(listener.heard.back(), nullptr);
}

TEST_F(PhysicsTest, KinematicTriggerReportsOverlapsOnlyAndPushesNothing) {
    Floor();
    GameObject& ball = Ball({0.0f, 0.5f, 0.0f});
    auto& ballLog = ball.AddComponent<ContactLog>();
    StepSeconds(2.0f);
    ASSERT_TRUE(Body(ball).IsSleeping());

    // A held body passes over the resting one.
    GameObject& held = Cube({-3.0f, 0.8f, 0.0f});
    Body(held).SetIsKinematic(true);
    held.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto& heldLog = held.AddComponent<ContactLog>();
    StepSeconds(0.2f);
    EXPECT_TRUE(heldLog.entries.empty());
    held.GetTransform().SetPosition({0.0f, 0.8f, 0.0f});
    StepSeconds(0.5f);

    const auto overlaps = heldLog.With(ball);
    ASSERT_EQ(overlaps.size(), 25u) << "every step of the overlap";
    EXPECT_EQ(overlaps.front().otherCollider, ball.GetComponent<engine::SphereCollider>());
    EXPECT_EQ(heldLog.Count(Kind::Trigger), 25);
    const auto felt = ballLog.With(held);
    EXPECT_EQ(felt.size(), 25u);
    for (const auto& e : felt)
        EXPECT_EQ(e.kind, Kind::Trigger);
    EXPECT_EQ(heldLog.Count(Kind::Enter) + heldLog.Count(Kind::Stay), 0);
    EXPECT_NEAR(Position(ball).x, 0.0f, 1e-4f);
    EXPECT_NEAR(Position(ball).y, 0.5f, 0.005f);
}

// Does something to the other body the first time it touches one.
class Reaction : public engine::Component {
public:
    enum class What { Destroy, Deactivate, Recycle, SwitchToTrigger };
    explicit Reaction(What what) : m_what(what) {}

    void OnCollisionEnter(const engine::Collision& c) override {
        if (acted || c.rigidbody == nullptr) return;
        acted = true;
        actedAt = ContactLog::NextSequence();
        GameObject& other = *c.gameObject;
        switch (m_what) {
            case What::Destroy:
                engine::Destroy(other);
                break;
            case What::Deactivate:
                other.SetActive(false);
                break;
            case What::Recycle:
                other.SetActive(false);
                other.SetActive(true);
                break;
            case What::SwitchToTrigger:
                c.collider->SetIsTrigger(true);
                break;
        }
    }

    bool acted = false;
    int actedAt = 0;  // in the sequence of callbacks

private:
    What m_what;
};

struct ReactionCase {
    std::string name;
    Reaction::What what;
    friend void PrintTo(const ReactionCase& c, std::ostream* os) { *os << c.name; }
};

class CallbackChangesTheOtherSide : public PhysicsTest,
                                    public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(CallbackChangesTheOtherSide, NothingMoreReachesIt) {
    Floor();
    // The falling ball comes first, so its side of each contact is called first.
    GameObject& falling = Ball({0.0f, 2.0f, 0.0f});
    auto& reaction = falling.AddComponent<Reaction>(GetParam().what);
    GameObject& resting = Ball({0.0f, 0.5f, 0.0f});
    std::vector<ContactLog::Entry> heard;
    resting.AddComponent<ContactLog>().mirror = &heard;
    StepSeconds(1.5f);

    ASSERT_TRUE(reaction.acted);
    std::uint64_t changedInStep = 0;
    for (const auto& e : heard)
        if (e.sequence < reaction.actedAt) changedInStep = e.step;
    ASSERT_GT(changedInStep, 0u) << "it was resting on the floor, and heard of it";
    for (const auto& e : heard) {
        // What was collected for the rest of that step describes a body that is no more.
        if (e.sequence > reaction.actedAt && e.step == changedInStep)
            ADD_FAILURE() << "an event after the change, from " << e.other->name;
    }
    const Reaction::What what = GetParam().what;
    if (what == Reaction::What::Recycle) {
        // A recycled body is a new body: its contacts begin again with an Enter.
        bool enteredAgain = false;
        for (const auto& e : heard)
            if (e.step > changedInStep && e.kind == Kind::Enter && e.other == &falling)
                enteredAgain = true;
        EXPECT_TRUE(enteredAgain);
    } else {
        // The falling ball went on down to the floor, through where the other was.
        EXPECT_NEAR(Position(falling).y, 0.5f, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Reactions, CallbackChangesTheOtherSide,
                         ::testing::Values(ReactionCase{"Destroy", Reaction::What::Destroy},
                                           ReactionCase{"Deactivate", Reaction::What::Deactivate},
                                           ReactionCase{"Recycle", Reaction::What::Recycle},
                                           ReactionCase{"SwitchToTrigger",
                                                        Reaction::What::SwitchToTrigger}),
                         ByName());

TEST_F(PhysicsTest, CallbackMayDestroyItsOwnObject) {
    Floor();
    GameObject& ball = Ball({0.0f, 1.0f, 0.0f});
    struct SelfDestruct : engine::Component {
        void OnCollisionEnter(const engine::Collision&) override {
            engine::Destroy(GetGameObject());
        }
    };
    ball.AddComponent<SelfDestruct>();
    engine::Ref<GameObject> ref(&ball);
    StepSeconds(1.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Physics().BulletBodyCount(), 1);
}

TEST_F(PhysicsTest, CallbackThatThrowsIsLoggedAndTheOtherSideStillHears) {
    GameObject& floor = Floor();
    auto& floorLog = floor.AddComponent<ContactLog>();
    GameObject& ball = Ball({0.0f, 1.0f, 0.0f});
    struct Thrower : engine::Component {
        void OnCollisionEnter(const engine::Collision&) override {
            throw std::runtime_error("boom");
        }
    };
    ball.AddComponent<Thrower>();
    StepSeconds(1.0f);
    EXPECT_EQ(log.Count("std::runtime_error: boom"), 1);
    EXPECT_EQ(log.TraceOf("boom").rfind("Thrower.OnCollisionEnter () \n", 0), 0u);
    ASSERT_FALSE(floorLog.With(ball).empty());
    EXPECT_EQ(floorLog.With(ball).front().kind, Kind::Enter);
}

// A pair that has rested for a while is carried over from step to step while nothing in the
// world changes; a change made between two steps reaches its very next report.
struct BetweenStepsCase {
    std::string name;
    std::function<void(GameObject& ball, engine::Rigidbody& body)> change;
    std::vector<Kind> next;  // what the ball hears of the floor at the step after the change
    friend void PrintTo(const BetweenStepsCase& c, std::ostream* os) { *os << c.name; }
};

class ChangeBetweenSteps : public PhysicsTest,
                           public ::testing::WithParamInterface<BetweenStepsCase> {};

TEST_P(ChangeBetweenSteps, ReachesTheNextReportOfARestingPair) {
    ASSERT_TRUE(Physics().IgnoreLayerCollision(0, 8, true));  // only for a ball moved to layer 8
    GameObject& floor = Floor();
    GameObject& ball = Ball({0.0f, 0.5f, 0.0f});
    auto& log = ball.AddComponent<ContactLog>();
    StepSeconds(1.0f);
    ASSERT_EQ(log.With(floor).back().kind, Kind::Stay);

    log.entries.clear();
    GetParam().change(ball, Body(ball));
    Step(1);
    std::vector<Kind> heard;
    for (const auto& e : log.With(floor))
        heard.push_back(e.kind);
    EXPECT_EQ(heard, GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeBetweenSteps,
    ::testing::Values(
        BetweenStepsCase{"Nothing", [](GameObject&, engine::Rigidbody&) {}, {Kind::Stay}},
        BetweenStepsCase{"Trigger",
                         [](GameObject& ball, engine::Rigidbody&) {
                             ball.GetComponent<engine::SphereCollider>()->SetIsTrigger(true);
                         },
                         {Kind::Trigger}},
        // A kinematic body against scenery: neither moves, nothing is reported.
        BetweenStepsCase{"Kinematic",
                         [](GameObject&, engine::Rigidbody& body) { body.SetIsKinematic(true); },
                         {}},
        BetweenStepsCase{"LayerIgnoringTheFloor",
                         [](GameObject& ball, engine::Rigidbody&) { ball.SetLayer(8); },
                         {}},
        BetweenStepsCase{"ColliderRecycled",
                         [](GameObject& ball, engine::Rigidbody&) {
                             auto* collider = ball.GetComponent<engine::SphereCollider>();
                             collider->SetEnabled(false);
                             collider->SetEnabled(true);
                         },
                         {Kind::Enter}}),
    [](const auto& test) { return test.param.name; });

// A body's points on the floor, as the body and as the floor see them: from one manifold (a
// box) or several (two boxes under one body), and kept by a copy of the collision after the
// step they came from.
struct PointsCase {
    std::string name;
    int parts;  // boxes under the body's object, or 0 for a box on the object itself
};

class ContactPointsOfARestingBody : public PhysicsTest,
                                    public ::testing::WithParamInterface<PointsCase> {};

// Keeps a copy of the collision it hears at one step, without asking for its points.
class KeepsACopy : public engine::Component {
public:
    std::uint64_t at = 0;
    engine::Collision kept;
    void OnCollisionStay(const engine::Collision& c) override {
        if (engine::PhysicsWorld::Current()->StepCount() == at) kept = c;
    }
};

TEST_P(ContactPointsOfARestingBody, AreTheSamePointsFromEitherSide) {
    GameObject& floor = Floor();
    auto& floorLog = floor.AddComponent<ContactLog>();
    GameObject& body = World().CreateGameObject("Body");
    body.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    if (GetParam().parts == 0) body.AddComponent<engine::BoxCollider>();
    for (int i = 0; i < GetParam().parts; ++i) {
        GameObject& part = World().CreateGameObject("Part", &body.GetTransform());
        part.GetTransform().SetLocalPosition({2.0f * static_cast<float>(i), 0.0f, 0.0f});
        part.AddComponent<engine::BoxCollider>();
    }
    body.AddComponent<engine::Rigidbody>();
    // Ahead of the log, so that its copy is made before anyone asked for the points.
    auto& copy = body.AddComponent<KeepsACopy>();
    auto& bodyLog = body.AddComponent<ContactLog>();
    StepSeconds(1.0f);
    copy.at = Physics().StepCount() + 1;
    Step(1);
    // Elsewhere on the floor: Bullet's points of this pair are now others.
    body.GetTransform().SetPosition({5.0f, 0.5f, 0.0f});
    Step(10);

    std::vector<engine::ContactPoint> seen;
    for (const auto& e : bodyLog.With(floor))
        if (e.step == copy.at) seen.insert(seen.end(), e.contacts.begin(), e.contacts.end());
    std::vector<engine::ContactPoint> heard;
    // The floor hears of each part's collider, on behalf of the one body.
    for (const auto& e : floorLog.entries)
        if (e.step == copy.at && e.otherBody == body.GetComponent<engine::Rigidbody>())
            heard.insert(heard.end(), e.contacts.begin(), e.contacts.end());
    ASSERT_GE(seen.size(), static_cast<std::size_t>(4 * std::max(GetParam().parts, 1)));
    ASSERT_EQ(heard.size(), seen.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_GT(seen[i].normal.y, 0.99f);
        EXPECT_EQ(heard[i].normal, -seen[i].normal);
        EXPECT_EQ(heard[i].point, seen[i].point);
        EXPECT_NEAR(seen[i].point.y, 0.0f, 0.02f);
        EXPECT_LE(seen[i].separation, 0.01f);
    }
    // Each step hears only its own points: at the last one, all of them are where the body
    // stands now, at most four a box.
    const std::uint64_t last = Physics().StepCount();
    std::size_t now = 0;
    for (const auto& e : bodyLog.With(floor)) {
        if (e.step != last) continue;
        now += e.contacts.size();
        for (const auto& p : e.contacts)
            EXPECT_GT(p.point.x, 5.0f - 0.5f - 0.01f);
    }
    EXPECT_GE(now, 1u);
    EXPECT_LE(now, static_cast<std::size_t>(4 * std::max(GetParam().parts, 1)));
    // The copy holds the points of its own step (of one part, the last it heard).
    const auto& kept = copy.kept.Contacts();
    ASSERT_FALSE(kept.empty());
    const float partsEnd = 2.0f * static_cast<float>(std::max(GetParam().parts, 1) - 1) + 0.5f;
    for (const auto& p : kept) {
        EXPECT_GT(p.normal.y, 0.99f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
        EXPECT_LE(p.point.x, partsEnd + 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, ContactPointsOfARestingBody,
                         ::testing::Values(PointsCase{"OwnBox", 0}, PointsCase{"TwoBoxes", 2}),
                         ByName());

// More touching pairs than Bullet's pools are made for: the rest take memory from the heap, and
// every pair is still simulated and reported.
TEST_F(PhysicsTest, MorePairsThanBulletsPoolsHoldAreAllReported) {
    GameObject& floor = Floor(0.0f, {100.0f, 1.0f, 100.0f});
    auto& log = floor.AddComponent<ContactLog>();
    constexpr int kSide = 36;  // 1,296 balls on the floor, a metre apart: a pair each
    for (int i = 0; i < kSide * kSide; ++i) {
        const float x = static_cast<float>(i % kSide) - kSide * 0.5f;
        const float z = static_cast<float>(i / kSide) - kSide * 0.5f;
        Ball({x, 0.2f, z}, 0.2f);
    }
    Step(5);
    std::set<const GameObject*> heard;
    for (const auto& e : log.entries)
        if (e.step == Physics().StepCount()) heard.insert(e.other);
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(kSide * kSide));
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
    GameObject& floor = Floor();
    floor.SetLayer(9);
    auto& log = floor.AddComponent<ContactLog>();
    GameObject& ball = Ball({0.0f, 0.5f, 0.0f});
    ball.SetLayer(8);
    StepSeconds(1.0f);
    ASSERT_NEAR(Position(ball).y, 0.5f, 0.005f);
    ASSERT_TRUE(Body(ball).IsSleeping());

    engine::Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(9, 8));
    log.entries.clear();
    StepSeconds(1.0f);
    EXPECT_LT(Position(ball).y, -2.0f);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(PhysicsTest, DisabledColliderLeavesTheWorldAndWakesWhatRestsOnIt) {
    GameObject& floor = Floor();
    GameObject& ball = Ball({0.0f, 0.5f, 0.0f});
    StepSeconds(1.5f);
    ASSERT_TRUE(Body(ball).IsSleeping());
    floor.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    StepSeconds(1.0f);
    EXPECT_LT(Position(ball).y, -2.0f);
}

}  // namespace
}  // namespace physicstest
