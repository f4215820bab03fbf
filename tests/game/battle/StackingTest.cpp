// A full board stands still: bodies stay between the walls and above the closed barrier, and a
// pile at rest stays at rest.
#include <algorithm>
#include <cmath>

#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

constexpr float kBarrierTop = Board::kBarrierY + 0.2f;

float AngleBetween(engine::Quaternion a, engine::Quaternion b) {
    const float d = std::min(1.0f, std::fabs(glm::dot(a, b)));
    return glm::degrees(2.0f * std::acos(d));
}

// A full board that cannot merge.
class StackingTest : public BattleTest {
protected:
    // Boxes: rows of seven of level 1 (size 0.5, 0.75 apart, the end ones against the walls)
    // and, between them, rows of six of level 2 (size 0.6), each over the gap between two
    // below, like bricks. Boxes of one number never touch. Each row is let go 0.05 above the
    // one below, so the pile lands before it rests.
    void StackBoxes(int rows) {
        float bottom = kBarrierTop;
        for (int r = 0; r < rows; ++r) {
            const bool wide = r % 2 == 0;
            const int level = wide ? 1 : 2;
            const float size = Battle().GetSize(level);
            const float first = wide ? -Board::kInnerHalfWidth + 0.251f : -1.875f;
            for (int c = 0; c < (wide ? 7 : 6); ++c) {
                const float x = wide && c == 6 ? Board::kInnerHalfWidth - 0.251f
                                               : first + 0.75f * static_cast<float>(c);
                pile.push_back(&Place(level, {x, bottom + size * 0.5f, 0}));
            }
            bottom += size + 0.05f;
        }
    }
    std::vector<Cube*> pile;
};

TEST_F(StackingTest, FullBoardOfBoxesSettlesAndStaysAtRest) {
    StartMode(GameType::Cube);
    StackBoxes(16);
    ASSERT_EQ(pile.size(), 104u);

    // Worst wall and barrier margins seen (negative: the body is inside a wall or the barrier).
    float wallMargin = 1e9f;
    float floorMargin = 1e9f;
    auto watchBounds = [&] {
        for (Cube* c : pile) {
            const Vector3 p = c->GetTransform().Position();
            const float half = c->GetTransform().LocalScale().x * 0.5f;
            wallMargin = std::min(wallMargin, Board::kInnerHalfWidth - (std::fabs(p.x) + half));
            floorMargin = std::min(floorMargin, p.y - (Board::kBarrierY + 0.2f));
        }
    };
    for (int f = 0; f < FramesFor(10.0f); ++f) {
        RunFrames(1);
        watchBounds();
    }
    ASSERT_EQ(Battle().mergeCount, 0) << "the pile was built so that nothing merges";

    std::vector<Vector3> from;
    std::vector<engine::Quaternion> turn;
    for (Cube* c : pile) {
        from.push_back(c->GetTransform().Position());
        turn.push_back(c->GetTransform().Rotation());
    }
    std::vector<float> drift(pile.size(), 0.0f);
    std::vector<float> spin(pile.size(), 0.0f);
    for (int f = 0; f < FramesFor(10.0f); ++f) {
        RunFrames(1);
        watchBounds();
        for (std::size_t i = 0; i < pile.size(); ++i) {
            drift[i] =
                std::max(drift[i], glm::distance(pile[i]->GetTransform().Position(), from[i]));
            spin[i] = std::max(spin[i], AngleBetween(pile[i]->GetTransform().Rotation(), turn[i]));
        }
    }
    float top = -1e9f;
    for (Cube* c : pile)
        top = std::max(top, c->GetTransform().Position().y);
    const float maxDrift = *std::max_element(drift.begin(), drift.end());
    const float maxSpin = *std::max_element(spin.begin(), spin.end());
    const std::string measured =
        "bodies " + std::to_string(pile.size()) + ", top " + std::to_string(top) + ", wall " +
        std::to_string(wallMargin) + ", barrier " + std::to_string(floorMargin) + ", drift " +
        std::to_string(maxDrift) + ", turn " + std::to_string(maxSpin) + "°";
    RecordProperty("measured", measured);

    EXPECT_GT(wallMargin, -0.05f) << measured << ": a body went into a wall";
    EXPECT_GT(floorMargin, 0.0f) << measured << ": a body sank below the closed barrier";
    EXPECT_EQ(Battle().mergeCount, 0) << measured << ": the pile at rest merged";
    EXPECT_EQ(Registered().size(), pile.size() + 1) << "all of them and the held cube";
    EXPECT_LT(maxDrift, 0.02f) << measured;
    EXPECT_LT(maxSpin, 1.5f) << measured;
}

}  // namespace
}  // namespace battletest
