// Raycasts and overlap tests: layer masks, triggers, and bodies that code moved or added within
// the frame.
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;

// Places a few colliders, casts rays straight down at them or tests small volumes against them,
// and compares the finds with heights worked out from the colliders' sizes. Layer bits narrow a
// query, while trigger handling comes from a global setting that a single call can override.
// Several tests move an object through its Transform and query again without a step, so a query
// has to take in pending changes before it answers. Unusable arguments give no result and a logged
// message.
constexpr Vector3 kDown{0.0f, -1.0f, 0.0f};

TEST_F(PhysicsTest, RaycastHitsOnlyTheMaskedLayerAndSeesBodiesMovedThisFrame) {
    Floor();
    GameObject& near = Cube({0.0f, 0.5f, 0.0f}, 1.0f, false);
    near.SetLayer(8);
    GameObject& far = Cube({3.0f, 1.0f, 0.0f}, 2.0f, false);
    far.SetLayer(9);
    // A mask holds one bit per layer, so this one lets layer 9 through and leaves out the near
    // cube on layer 8.
    const std::uint32_t only9 = 1u << 9;
    StepSeconds(0.1f);

    RaycastHit hit;
    // The far cube spans x from 2 to 4, so a ray at x = 0 passes it by, and the mask hides what
    // does lie below.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, kDown, hit, 100.0f, only9));
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, kDown, hit, 100.0f, only9));
    EXPECT_EQ(hit.gameObject(), &far);
    // The far cube has its centre at 1 and a half size of 1, so its top is at 2 and the ray from
    // 10 travels 8.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit));
    EXPECT_EQ(hit.gameObject(), &near);

    // Moved by code, no step since: the query must see it where it is now.
    far.GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
    // The top is now at 4 + 1 = 5, which leaves a distance of 5. The matching miss at x = 3
    // further down shows that no stale copy stays at the old place.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit, 100.0f, only9));
    EXPECT_EQ(hit.gameObject(), &far);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({3, 10, 0}, kDown, hit, 100.0f, only9));
    // And a body added this frame.
    GameObject& added = Ball({6.0f, 1.0f, 0.0f});
    ASSERT_TRUE(Physics::Raycast({6, 10, 0}, kDown, hit));
    EXPECT_EQ(hit.gameObject(), &added);
    EXPECT_EQ(hit.rigidbody(), &Body(added));
    // The ball's top is at 1.5, so the hit needs a distance of 8.5 and a limit of 8.4 just falls
    // short.
    EXPECT_FALSE(Physics::Raycast({6, 10, 0}, kDown, hit, 8.4f)) << "beyond maxDistance";
}

TEST_F(PhysicsTest, ABatchOfQueriesSeesCodesMovesMadeBeforeItAndAfterIt) {
    Floor();
    GameObject& box = Cube({0.0f, 0.5f, 0.0f}, 1.0f, false);
    StepSeconds(0.1f);
    RaycastHit hit;
    box.GetTransform().SetPosition({0.0f, 3.5f, 0.0f});
    {
        // The batch lasts as long as this object, so the braces set where it ends. The box was
        // moved before it with no step since, and its top must already read 3.5 + 0.5 = 4.
        const Physics::QueryBatch batch;
        ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit));
        EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);
        // Batches may nest: a query made with two of them open still finds the moved box.
        const Physics::QueryBatch inner;
        EXPECT_EQ(Physics::OverlapSphere({0.0f, 3.5f, 0.0f}, 0.0f).size(), 1u);
    }
    // Once the batch is over, queries follow code again, and so does the next batch.
    box.GetTransform().SetPosition({2.0f, 0.5f, 0.0f});
    // Both batches have been destroyed by now, so the point the box has left must be free again.
    EXPECT_TRUE(Physics::OverlapSphere({0.0f, 3.5f, 0.0f}, 0.0f).empty());
    box.GetTransform().SetPosition({0.0f, 1.5f, 0.0f});
    const Physics::QueryBatch next;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, RaycastHitsTriggersUnlessTold) {
    Floor();
    GameObject& zone = Cube({0.0f, 3.0f, 0.0f}, 1.0f, false);
    zone.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit));
    EXPECT_EQ(hit.gameObject(), &zone);
    // With the zone ignored the ray goes on to the floor, whose top is at 0. The zone's own top
    // would have given 3.5.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit, Physics::kInfinity, Physics::kAllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    // Changes the default for calls that name no trigger handling. The two casts that follow show
    // that such a call now skips the zone, while an explicit Collide still wins over the setting.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit, Physics::kInfinity, Physics::kAllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.gameObject(), &zone);
}

TEST_F(PhysicsTest, RaycastRefusesAZeroDirection) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_TRUE(log.Contains("Physics: Raycast needs a non-zero direction"));
}

// A ray that starts inside a collider does not see it; the overlap test is what tells that the
// point is covered.
TEST_F(PhysicsTest, OverlapFindsTheCollidersThatHoldAPointOrTouchASphere) {
    Floor();
    GameObject& box = Cube({0.0f, 0.5f, 0.0f}, 1.0f, false);
    box.SetLayer(8);
    GameObject& ball = Ball({3.0f, 1.0f, 0.0f}, 0.5f);
    ball.SetLayer(9);
    // Spans x from -0.1 to 0.5 and y from 0.2 to 0.8, wholly inside the box. A point at x = -0.4
    // is therefore in the box alone, and one at (0.3, 0.5) is in both.
    GameObject& zone = Cube({0.2f, 0.5f, 0.0f}, 0.6f, false);
    zone.SetLayer(8);
    zone.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    StepSeconds(0.1f);
    const std::uint32_t only8 = 1u << 8;
    using List = std::vector<engine::Collider*>;
    auto collider = [](GameObject& go) { return go.GetComponent<engine::Collider>(); };

    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({-0.4f, 0.9f, 0}, kDown, hit, 5.0f, only8))
        << "the ray starts inside the box";

    // A radius of zero makes this a point test. The point is the start of the ray above, which
    // reported nothing.
    EXPECT_EQ(Physics::OverlapSphere({-0.4f, 0.9f, 0}, 0.0f, only8), List{collider(box)});
    EXPECT_EQ(Physics::OverlapSphere({-0.4f, 1.02f, 0}, 0.0f, only8), List{})
        << "just above the top face";
    // The box's top is at 1, and a sphere of 0.05 around 1.02 reaches down to 0.97, so it touches
    // where the bare point did not.
    EXPECT_EQ(Physics::OverlapSphere({-0.4f, 1.02f, 0}, 0.05f, only8), List{collider(box)});
    EXPECT_EQ(Physics::OverlapSphere({0.3f, 0.5f, 0}, 0.0f, only8).size(), 2u)
        << "the box and the trigger inside it";
    EXPECT_EQ(Physics::OverlapSphere({0.3f, 0.5f, 0}, 0.0f, only8, QueryTriggerInteraction::Ignore),
              List{collider(box)});
    EXPECT_EQ(Physics::OverlapSphere({3.3f, 1.0f, 0}, 0.0f, only8), List{}) << "another layer";
    // The ball has been falling for the 0.1 s stepped above, but that is only about 0.06, so a
    // point 0.3 beside its first centre is still well within the radius of 0.5.
    EXPECT_EQ(Physics::OverlapSphere({3.3f, 1.0f, 0}, 0.0f), List{collider(ball)});

    // Moved by code, no step since.
    ball.GetTransform().SetPosition({-3.0f, 1.0f, 0.0f});
    EXPECT_EQ(Physics::OverlapSphere({-3.3f, 1.0f, 0}, 0.0f), List{collider(ball)});
    EXPECT_EQ(Physics::OverlapSphere({3.3f, 1.0f, 0}, 0.0f), List{});
    // A negative radius is refused with an empty list and a message, unlike zero, which is valid.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, -1.0f), List{});
    EXPECT_TRUE(log.Contains("Physics: OverlapSphere needs"));
}

// A box query: what it overlaps or touches, turned or not; a box without volume is refused.
TEST_F(PhysicsTest, OverlapBoxFindsWhatTheBoxOverlapsOrTouches) {
    Floor();
    GameObject& box = Cube({0.0f, 0.5f, 0.0f}, 1.0f, false);
    box.SetLayer(8);
    StepSeconds(0.1f);
    const std::uint32_t only8 = 1u << 8;
    const engine::Quaternion turned = engine::AngleAxis(45.0f, {0.0f, 0.0f, 1.0f});
    struct Case {
        const char* name;
        Vector3 center;
        Vector3 half;
        engine::Quaternion rotation;
        std::size_t found;
    };
    // The box's top face is at 1. Unturned, the query's underside is at 1.2 - 0.25 = 0.95, then at
    // 1.3 - 0.25 = 1.05. Turned, its lowest edge is at 1.3 - 0.354 = 0.946, then at 1.4 - 0.354 =
    // 1.046. Each pair thus lies about 0.05 to either side of the face.
    for (const Case& c :
         {Case{"inside", {0.0f, 0.5f, 0.0f}, {0.1f, 0.1f, 0.1f}, engine::IdentityRotation(), 1},
          Case{"a side over the top face",
               {0.0f, 1.2f, 0.0f},
               {0.3f, 0.25f, 0.3f},
               engine::IdentityRotation(),
               1},
          Case{"just above it",
               {0.0f, 1.3f, 0.0f},
               {0.3f, 0.25f, 0.3f},
               engine::IdentityRotation(),
               0},
          // Turned by 45 degrees a box of half size 0.25 reaches 0.354 down from its centre.
          Case{"turned, its corner in the top face",
               {0.0f, 1.3f, 0.0f},
               {0.25f, 0.25f, 0.25f},
               turned,
               1},
          Case{"turned, above", {0.0f, 1.4f, 0.0f}, {0.25f, 0.25f, 0.25f}, turned, 0}}) {
        SCOPED_TRACE(c.name);
        const std::vector<engine::Collider*> found =
            Physics::OverlapBox(c.center, c.half, c.rotation, only8);
        EXPECT_EQ(found.size(), c.found);
        // EXPECT_EQ lets the test go on after a failure, so the emptiness check is what keeps
        // found[0] valid.
        if (c.found == 1 && !found.empty()) {
            EXPECT_EQ(found[0], box.GetComponent<engine::Collider>());
        }
    }
    // Centred in the box and large along y and z, so the empty result comes from the zero half
    // size along x and not from a miss.
    EXPECT_TRUE(Physics::OverlapBox({0, 0.5f, 0}, {0.0f, 1.0f, 1.0f}).empty());
    EXPECT_TRUE(log.Contains("Physics: OverlapBox needs"));
}

}  // namespace
}  // namespace physicstest
