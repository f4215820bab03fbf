// The aim that keeps the held body under the pointer, switched in the settings and kept in the
// stored settings; off, the held body moves by the pointer's travel as it always did.
#include "engine/render/Camera.h"
#include "tests/game/ui/FirstPlayFixture.h"

namespace firstplaytest {
namespace {

// Plays with the pointer and reads back where the held body is, in world units through HeldX and
// in screen pixels through HeldScreenX. Pointer positions come from BoardPoint, so the screen form
// is compared with the pointer and the world form with zero or the aim's range. SwitchAim goes
// through the settings panel as a player would and flips the stored choice, so its effect depends
// on the state before it.
class AimTest : public FirstPlayTest {
protected:
    // Needs a body in hand: the battle's cube is null after a release.
    game::Cube& Held() { return *Battle().cube.Get(); }
    float HeldX() { return Held().GetTransform().Position().x; }
    float HeldScreenX() {
        return engine::Camera::Main()->WorldToScreenPoint(Held().GetTransform().Position()).x;
    }
    void SwitchAim() {
        Click(*Hud().setBtn);
        Click(*Set().aimToggle);
        Click(*Set().back);
    }
};

TEST_F(AimTest, OffTheBodyMovesByThePointersTravelWhereverThePressIs) {
    Choose(GameType::Cube);
    EXPECT_FALSE(game::BattleManager::AimFollowsPointer());
    PointerDown(BoardPoint(80.0f));
    EXPECT_FLOAT_EQ(HeldX(), 0.0f) << "the press itself moves nothing";
    PointerMove(BoardPoint(90.0f));
    // The pointer went from 80 to 90, so the body moves by 10 pixels' worth of world units, not to
    // the pointer.
    EXPECT_NEAR(HeldX(), 10.0f * Battle().AimUnitsPerPixel(), 1e-4f);
}

TEST_F(AimTest, OnTheBodyStaysUnderThePointerWithinTheAimsRange) {
    Choose(GameType::Ball);
    SwitchAim();
    ASSERT_EQ(engine::Settings::GetInt(game::BattleManager::kAimFollowsKey), 1);
    ASSERT_TRUE(Set().aimToggle->IsOn());

    PointerDown(BoardPoint(60.0f));
    EXPECT_NEAR(HeldScreenX(), BoardPoint(60.0f).x, 0.5f) << "the press puts the body there";
    PointerMove(BoardPoint(-45.0f));
    EXPECT_NEAR(HeldScreenX(), BoardPoint(-45.0f).x, 0.5f);
    EXPECT_LT(HeldX(), 0.0f);
    PointerMove(BoardPoint(500.0f));
    EXPECT_FLOAT_EQ(HeldX(), game::BattleManager::kAimRange) << "clamped as the drag is";
    PointerMove(BoardPoint(10.0f));
    EXPECT_NEAR(HeldScreenX(), BoardPoint(10.0f).x, 0.5f) << "back at once, no overshoot kept";
    const float x = HeldX();
    // Kept before the release, because Held() would then dereference null.
    game::Cube* dropped = &Held();
    PointerUp(BoardPoint(10.0f));
    EXPECT_EQ(Battle().cube.Get(), nullptr);
    EXPECT_NEAR(dropped->GetTransform().Position().x, x, 1e-3f) << "dropped where it was held";
}

TEST_F(AimTest, TheSwitchIsKeptAcrossSessionsAndTurnsBackOff) {
    Choose(GameType::CubeSZ);
    SwitchAim();
    RestartGame();
    EXPECT_TRUE(game::BattleManager::AimFollowsPointer());
    Choose(GameType::CubeSZ);
    Click(*Hud().setBtn);
    EXPECT_TRUE(Set().aimToggle->IsOn());
    Click(*Set().aimToggle);
    Click(*Set().back);
    // The fallback of -1 tells a stored 0 from a key that is not there.
    EXPECT_EQ(engine::Settings::GetInt(game::BattleManager::kAimFollowsKey, -1), 0);
    PointerDown(BoardPoint(80.0f));
    EXPECT_FLOAT_EQ(HeldX(), 0.0f) << "off again: the press moves nothing";
}

}  // namespace
}  // namespace firstplaytest
