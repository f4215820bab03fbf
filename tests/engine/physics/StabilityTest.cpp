// What the board modes need of the simulation: piles that come to rest and stay there, drops
// that land without bouncing or tunnelling, and the same result from the same steps.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "bench/physics/BoardScene.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest {
namespace {

float Distance(Vector3 a, Vector3 b) {
    return glm::length(a - b);
}

// The PrintTo friend is what GoogleTest finds when it prints a parameter, so a failure shows the
// case's name and not the raw bytes of the struct.
struct PileCase {
    std::string name;
    float sphereShare;
    friend void PrintTo(const PileCase& c, std::ostream* os) { *os << c.name; }
};

class Pile : public PhysicsTest, public ::testing::WithParamInterface<PileCase> {};

TEST_P(Pile, OfFortySettlesAndThenStaysStill) {
    boardscene::PileRecipe recipe;
    recipe.count = 40;
    recipe.sphereShare = GetParam().sphereShare;
    recipe.minSize = 0.5f;
    recipe.maxSize = 1.0f;
    recipe.skew = 1;
    // The same board is given to BuildBoard and to the pile, and its width and depth set the
    // limits checked below, so all three must keep using one object.
    const boardscene::Board board;
    boardscene::BuildBoard(World(), board);
    const auto bodies = boardscene::BuildPile(World(), boardscene::Pile(recipe, board));
    StepSeconds(10.0f);

    // The first ten seconds are for falling and settling and are not judged. This snapshot is the
    // reference, and only the drift over the next ten seconds counts.
    std::vector<Vector3> settled;
    for (GameObject* go : bodies)
        settled.push_back(Position(*go));
    StepSeconds(10.0f);
    float worst = 0.0f;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Vector3 p = Position(*bodies[i]);
        // This is the net displacement between the two snapshots, so a body that moved and came
        // back to its place would not show here.
        worst = std::max(worst, Distance(p, settled[i]));
        // Position is the body's centre. The limit of 0.2 lies a little under half of the smallest
        // size, 0.25, which leaves room for slight sinking.
        EXPECT_GT(p.y, 0.2f) << "body " << i << " went through the floor";
        EXPECT_LT(std::abs(p.x), board.width * 0.5f) << "body " << i << " left the board";
        EXPECT_LT(std::abs(p.z), board.depth * 0.5f) << "body " << i << " left the board";
    }
    EXPECT_LT(worst, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, Pile,
                         ::testing::Values(PileCase{"Boxes", 0.0f}, PileCase{"Mixed", 0.5f}),
                         ByName());

struct DropCase {
    std::string name;
    bool sphere;
    float size;
    friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }
};

class DropFromTheTop : public PhysicsTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropFromTheTop, LandsWithoutBouncing) {
    Floor();
    const DropCase& c = GetParam();
    GameObject& go =
        c.sphere ? Ball({0.0f, 12.0f, 0.0f}, c.size * 0.5f) : Cube({0.0f, 12.0f, 0.0f}, c.size);
    // Half the size is the ball's radius and also half the cube's edge, so one resting height
    // serves both shapes: 0.25 for size 0.5, 1.0 for size 2.
    const float rest = c.size * 0.5f;
    bool landed = false;
    float highestAfter = 0.0f;
    float lowest = 12.0f;
    // Stepping singly lets the loop see the extremes on the way; a bounce or a dip that has ended
    // by the last step would be lost otherwise.
    for (int i = 0; i < 150; ++i) {
        Step(1);
        const float y = Position(go).y;
        lowest = std::min(lowest, y);
        // The flag stays set once the centre comes within 0.05 of rest, for size 0.5 below 0.30.
        // It is set before the next line reads it, so the landing step itself counts, and only a
        // later rise to 0.30 or more can fail the bounce check.
        if (!landed && y < rest + 0.05f) landed = true;
        if (landed) highestAfter = std::max(highestAfter, y);
    }
    // Without a landing highestAfter would stay 0 and the bounce check would pass for nothing, so
    // the test stops here.
    ASSERT_TRUE(landed);
    EXPECT_LT(highestAfter - rest, 0.05f) << "bounced";
    EXPECT_GT(lowest, rest - 0.05f) << "sank into the floor";
    EXPECT_NEAR(Position(go).y, rest, 0.005f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, DropFromTheTop,
                         ::testing::Values(DropCase{"SmallBall", true, 0.5f},
                                           DropCase{"SmallCube", false, 0.5f},
                                           DropCase{"BigBall", true, 2.0f},
                                           DropCase{"BigCube", false, 2.0f}),
                         ByName());

struct ShotCase {
    std::string name;
    bool sphere;
    float speed;
    friend void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }
};

class ShotAtAThinWall : public PhysicsTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotAtAThinWall, DoesNotPassThrough) {
    GameObject& wall = World().CreateGameObject("Wall");
    wall.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    wall.AddComponent<engine::BoxCollider>().SetSize({0.1f, 4.0f, 4.0f});
    GameObject& go = GetParam().sphere ? Ball({0, 0, 0}, 0.25f) : Cube({0, 0, 0}, 0.5f);
    Body(go).SetUseGravity(false);
    // At speed 80 a body covers 0.6, its own width plus the wall's thickness, in 0.0075 s. A
    // longer step could carry it from one side to the other with no overlap at either end.
    Body(go).SetVelocity({GetParam().speed, 0.0f, 0.0f});
    StepSeconds(1.0f);
    // The wall's near face is at 2.0 - 0.05 = 1.95, and a body touching it has its centre 0.25
    // before that, at 1.70. With 0.02 of tolerance the limit is 1.72. Rebounding is allowed, since
    // only the far side is bounded.
    EXPECT_LT(Position(go).x, 2.0f - 0.05f - 0.25f + 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, ShotAtAThinWall,
                         ::testing::Values(ShotCase{"Ball20", true, 20.0f},
                                           ShotCase{"Ball80", true, 80.0f},
                                           ShotCase{"Cube20", false, 20.0f},
                                           ShotCase{"Cube80", false, 80.0f}),
                         ByName());

class Determinism : public PhysicsTest {
protected:
    // FNV-1a over the bits of every position and rotation after 300 steps of a fixed scene.
    std::uint64_t Digest() {
        boardscene::PileRecipe recipe;
        recipe.count = 40;
        recipe.seed = 11;
        boardscene::BuildBoard(World());
        const auto bodies = boardscene::BuildPile(World(), boardscene::Pile(recipe));
        Step(300);
        std::uint64_t hash = 1469598103934665603ull;
        auto mix = [&](float f) {
            std::uint32_t bits = 0;
            // The exact bits are hashed, with no tolerance: a difference in the last place, or 0.0
            // against -0.0, changes the digest.
            std::memcpy(&bits, &f, sizeof bits);
            for (int i = 0; i < 4; ++i) {
                // Bytes are taken by shifting, lowest first, so the byte order of the machine does
                // not matter.
                hash ^= (bits >> (8 * i)) & 0xFFu;
                hash *= 1099511628211ull;
            }
        };
        // The hash depends on order, so the bodies must come back from BuildPile in the same order
        // each run.
        for (GameObject* go : bodies) {
            const Vector3 p = Position(*go);
            const engine::Quaternion q = go->GetTransform().Rotation();
            for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z})
                mix(f);
        }
        return hash;
    }
};

TEST_F(Determinism, SameSceneSameStepsSamePoses) {
    const std::uint64_t first = Digest();
    // Digest builds its board and pile in the current world, so the second run needs a fresh one
    // to start from the same scene.
    Restart();
    const std::uint64_t second = Digest();
    EXPECT_EQ(first, second);
    // Changes when the tuning or the stepping changes on purpose; then update it here.
    EXPECT_EQ(first, 10457652459995890505ull) << "golden digest";
}

}  // namespace
}  // namespace physicstest
