// Layers simulated apart: their bodies meet only each other, leave every bit of the main
// world's steps as it was, and rays see them only when the mask names their layer.
#include <cstdint>
#include <vector>

#include "bench/physics/BoardScene.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/PoseDigest.h"

namespace physicstest {
namespace {

constexpr int kApart = 10;
constexpr Vector3 kDown{0.0f, -1.0f, 0.0f};

// The tests here go through Install instead of the base fixture's InstallPhysics, so that layer 10
// is isolated from the moment the physics world is made.
class IsolatedLayerTest : public PhysicsTest {
protected:
    void SetUp() override {
        // Skips PhysicsTest::SetUp on purpose: that would add a physics world with default
        // settings before Install adds this one.
        testsupport::EngineTest::SetUp();
        Install();
    }
    void Install() {
        engine::PhysicsSettings settings;
        // A bit mask rather than a layer number: layer 10 is bit 10, or 1024.
        settings.isolatedLayers = 1u << kApart;
        m_physics = &Engine().AddModule<engine::PhysicsWorld>(World(), settings);
    }
    void RestartApart() {
        StartEngine();
        Install();
    }
    // The builders finish the object first and the layer changes afterwards, so callers wrap the
    // builder call and no step runs in between.
    static GameObject& Apart(GameObject& go) {
        go.SetLayer(kApart);
        return go;
    }

    static std::uint64_t Digest(const std::vector<GameObject*>& bodies) {
        testsupport::PoseDigest digest;
        for (const GameObject* go : bodies)
            digest.Add(go->GetTransform());
        return digest.Value();
    }

    // A pile in the board; with `company`, a second pile apart fills the same space, made body
    // by body between the board's, and half of it is thrown out and made again mid-run.
    std::uint64_t PileDigest(bool company) {
        boardscene::PileRecipe recipe;
        recipe.count = 30;
        recipe.seed = 5;
        boardscene::BuildBoard(World());
        if (company) Apart(Floor(0.3f));
        std::vector<GameObject*> board;
        std::vector<GameObject*> apart;
        for (const boardscene::BodyPlan& plan : boardscene::Pile(recipe)) {
            // One plan per call, so that each ball apart is created between two board bodies
            // rather than after the whole pile.
            board.push_back(boardscene::BuildPile(World(), {plan}).front());
            if (company) apart.push_back(&Apart(Ball(plan.position, plan.size * 0.5f)));
        }
        Step(120);
        if (company) {
            // Even entries are destroyed and their pointers stay in the list, so only odd entries
            // may be read from here on. With 30 plans the last pair is 28 and 29, which keeps i +
            // 1 in range; an odd count would not.
            for (std::size_t i = 0; i < apart.size(); i += 2)
                World().Destroy(*apart[i]);
            for (std::size_t i = 0; i < apart.size(); i += 2)
                Apart(Cube(apart[i + 1]->GetTransform().Position() + Vector3(0, 3, 0), 0.6f));
        }
        Step(180);
        // Bodies apart stay out of the digest, since they exist in only one of the two runs
        // compared.
        return Digest(board);
    }
};

TEST_F(IsolatedLayerTest, BodiesApartMeetOnlyEachOther) {
    GameObject& floor = Floor(0.0f);
    GameObject& lowFloor = Apart(Floor(-5.0f));
    GameObject& mainBall = Ball({0.0f, 2.0f, 0.0f});
    GameObject& apartBall = Apart(Ball({0.0f, 2.0f, 0.0f}));
    GameObject& apartBox = Apart(Cube({0.0f, 4.0f, 0.0f}, 0.8f));
    auto& mainLog = mainBall.AddComponent<ContactLog>();
    auto& apartLog = apartBall.AddComponent<ContactLog>();
    StepSeconds(3.0f);

    EXPECT_NEAR(Position(mainBall).y, 0.5f, 0.01f);
    // The low floor's top at -5 plus the radius of 0.5 gives -4.5.
    EXPECT_NEAR(Position(apartBall).y, -4.5f, 0.01f) << "fell through the main floor";
    EXPECT_GT(Position(apartBox).y, Position(apartBall).y) << "landed on the ball apart";
    EXPECT_TRUE(mainLog.With(apartBall).empty());
    EXPECT_TRUE(mainLog.With(apartBox).empty());
    EXPECT_FALSE(mainLog.With(floor).empty());
    EXPECT_TRUE(apartLog.With(floor).empty());
    EXPECT_FALSE(apartLog.With(lowFloor).empty());
    EXPECT_FALSE(apartLog.With(apartBox).empty());
}

TEST_F(IsolatedLayerTest, TheMainWorldStepsExactlyAsWithoutThem) {
    const std::uint64_t alone = PileDigest(false);
    // The second run needs a new engine, or the first pile would still be in the world.
    RestartApart();
    EXPECT_EQ(PileDigest(true), alone);
}

TEST_F(IsolatedLayerTest, RaysSeeBodiesApartOnlyWhenTheMaskNamesTheirLayer) {
    GameObject& near = Apart(Cube({0.0f, 2.0f, 0.0f}, 1.0f, false));
    GameObject& far = Cube({0.0f, -2.0f, 0.0f}, 1.0f, false);
    RunFrames(1);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 10, 0}, kDown, hit));
    EXPECT_EQ(&hit.collider->GetGameObject(), &near);
    // The near cube's top face is at 2 + 0.5 = 2.5, and the ray starts at 10.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // Only bit 0 is set, so the ray passes through the near cube to the one on layer 0.
    ASSERT_TRUE(engine::Physics::Raycast({0, 10, 0}, kDown, hit, 100.0f, 1u << 0));
    EXPECT_EQ(&hit.collider->GetGameObject(), &far);
    // Both cubes lie above this ray's start, so even the mask naming the layer apart finds
    // nothing.
    EXPECT_FALSE(engine::Physics::Raycast({0, -5, 0}, kDown, hit, 100.0f, 1u << kApart));
    EXPECT_EQ(Physics().BulletBodyCount(), 2);
}

TEST_F(IsolatedLayerTest, ABodyMovesToTheWorldOfItsNewLayer) {
    Floor(0.0f);
    GameObject& ball = Ball({0.0f, 0.5f, 0.0f});
    StepSeconds(0.5f);
    EXPECT_NEAR(Position(ball).y, 0.5f, 0.01f);
    Apart(ball);
    StepSeconds(0.5f);
    // The floor spans -1 to 0, so a centre below -0.5 is past its middle, where a resting ball
    // never gets.
    EXPECT_LT(Position(ball).y, -0.5f) << "still held by the main floor";
    ball.SetLayer(0);
    // This floor is on the main layer, so landing on it at -5 + 0.5 = -4.5 shows that the ball
    // came back.
    Floor(-5.0f);
    StepSeconds(2.0f);
    EXPECT_NEAR(Position(ball).y, -4.5f, 0.01f);
}

}  // namespace
}  // namespace physicstest
