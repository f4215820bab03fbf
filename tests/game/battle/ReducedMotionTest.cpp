// Reduced motion, through a whole game: with it on, a merge and a level change spawn no burst,
// the camera never travels between the two levels (it is moved while the fade hides the board),
// and a refused release holds its colour instead of blinking; with it off, all is as before.
#include <cmath>

#include "engine/core/Settings.h"
#include "game/battle/ReducedMotion.h"
#include "game/battle/ReleaseRefusal.h"
#include "game/ui/ScreenFade.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

class ReducedMotionTest : public BattleTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        engine::Settings::SetInt(game::ReducedMotion::kKey, GetParam() ? 1 : 0);
    }
    int BurstsShown() {
        int shown = 0;
        for (const auto& object : Engine().GetWorld().Objects())
            if (object->name == "Explode" && object->ActiveInHierarchy()) ++shown;
        return shown;
    }
};

TEST_P(ReducedMotionTest, AMergeAndALevelChangeShowNoBurstAndNoCameraTravel) {
    const bool reduced = GetParam();
    StartMode(GameType::Cube);
    Settle(0.5f);
    game::ScreenFade* fade = game::ScreenFade::Current();
    ASSERT_NE(fade, nullptr);
    const float startY = CameraPosition().y;
    const float endY = startY - game::BattleManager::kSegmentPitch;

    PlacePair(7, {0.3f, SpawnY() - 4.0f, 0});  // the merge to 2^8 opens Level 1's barrier
    int bursts = 0, travelling = 0, darkFrames = 0;
    bool arrivedWhileDark = false;
    for (int frame = 0; frame < FramesFor(6.0f); ++frame) {
        RunFrames(1);
        bursts += BurstsShown();
        const float y = CameraPosition().y;
        if (y < startY - 1e-3f && y > endY + 1e-3f) ++travelling;
        if (fade->Alpha() >= 0.999f) {
            ++darkFrames;
            arrivedWhileDark = arrivedWhileDark || std::abs(y - endY) < 1e-3f;
        }
    }
    EXPECT_EQ(Model().Level, 2);
    EXPECT_NEAR(CameraPosition().y, endY, 1e-3f) << "the camera is at the new level";
    EXPECT_EQ(fade->Alpha(), 0.0f) << "and the board is clear again";
    if (reduced) {
        EXPECT_EQ(bursts, 0);
        EXPECT_EQ(travelling, 0) << "the camera jumps, it never pans";
        EXPECT_GT(darkFrames, 0);
        EXPECT_TRUE(arrivedWhileDark) << "it moves while the fade hides the board";
    } else {
        EXPECT_GT(bursts, 0);
        EXPECT_GT(travelling, 60) << "the camera pans down over the level change";
        EXPECT_EQ(darkFrames, 0);
    }
}

TEST_P(ReducedMotionTest, ARefusedReleaseHoldsTheWarningColourInsteadOfBlinking) {
    const bool reduced = GetParam();
    Cube& inTheWay = BodyInTheWayOfTheHeld();
    Cube* held = Battle().cube.Get();
    Settle(0.2f);
    const engine::Color own = Battle().GetColor(inTheWay.levelNum);
    const engine::Color flash = game::ReleaseRefusal::FlashColour(own);
    ASSERT_NE(own, flash);

    Drop();
    ASSERT_EQ(Battle().cube.Get(), held) << "the release is refused";
    // Over the warning's time: how often the colour changes, and how long the warning colour
    // shows.
    int changes = 0, warned = 0;
    engine::Color last = inTheWay.material2()->color;
    for (int i = 0; i < FramesFor(game::ReleaseRefusal::Seconds() + 0.1f); ++i) {
        const engine::Color now = inTheWay.material2()->color;
        if (now != last) ++changes;
        if (now == flash) ++warned;
        if (reduced) {
            EXPECT_TRUE(now == flash || now == own) << "frame " << i;
        }
        last = now;
        RunFrames(1);
    }
    if (reduced) {
        EXPECT_LE(changes, 1) << "one steady warning, then its own colour";
        EXPECT_GE(warned, FramesFor(game::ReleaseRefusal::Seconds()) - 3);
    } else {
        EXPECT_GT(changes, 4) << "it blinks";
    }
    Settle(0.1f);
    EXPECT_EQ(inTheWay.material2()->color, own) << "and then its own colour again";
}

INSTANTIATE_TEST_SUITE_P(Motion, ReducedMotionTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Reduced" : "Full"; });

}  // namespace
}  // namespace battletest
