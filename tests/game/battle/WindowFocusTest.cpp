// The board played in a window that loses the focus: the pile, the wait for the next body, the
// game-time timers and the sound all hold until the window has the focus again, then go on from
// where they stood.
#include <memory>

#include "game/foundation/TimerSystem.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/support/FocusBackend.h"

namespace battletest {
namespace {

class WindowFocusTest : public BattleTest {
protected:
    void Configure(engine::EngineConfig& config) override {
        config.backend = std::make_unique<testsupport::FocusBackend>(script);
        config.pauseWithoutFocus = true;
    }
    // Frames while the window has no focus, and the one that finds it back.
    void LookAway(int polls) {
        script->unfocusedPolls = polls;
        for (int i = 0; i <= polls; ++i)
            ASSERT_FALSE(Engine().Frame());
    }

    std::shared_ptr<testsupport::FocusScript> script = std::make_shared<testsupport::FocusScript>();
};

TEST_F(WindowFocusTest, APausedWindowHoldsTheFallingBodyTheNextBodyTimersAndSound) {
    StartMode(GameType::Cube);
    Cube* dropped = Battle().cube.Get();
    ASSERT_NE(dropped, nullptr);
    Drop();
    RunFrames(6);
    ASSERT_EQ(Battle().cube.Get(), nullptr) << "the next body waits 0.4 s";
    bool timerFired = false;
    game::TimerSystem::Instance().AddTimeTask([&] { timerFired = true; }, 0.2f);
    const Vector3 falling = dropped->GetTransform().Position();
    const Vector3 speed = dropped->rbody->Velocity();
    ASSERT_LT(speed.y, -0.5f);

    script->unfocusedPolls = 180;
    ASSERT_FALSE(Engine().Frame());
    EXPECT_TRUE(engine::Audio::Current()->IsSuspended());
    LookAway(179);
    EXPECT_FALSE(engine::Audio::Current()->IsSuspended());
    EXPECT_EQ(dropped->GetTransform().Position(), falling);
    EXPECT_EQ(dropped->rbody->Velocity(), speed);
    EXPECT_EQ(Battle().cube.Get(), nullptr) << "three seconds away make no new body";
    EXPECT_FALSE(timerFired);

    RunFrames(1);
    EXPECT_LT(dropped->GetTransform().Position().y, falling.y) << "the fall goes on";
    EXPECT_TRUE(RunUntil([&] { return timerFired; }, 0.25f));
    EXPECT_EQ(Battle().cube.Get(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return Battle().cube.Get() != nullptr; }, 0.2f));
}

TEST_F(WindowFocusTest, TheClickThatBringsTheWindowBackDropsNothing) {
    StartMode(GameType::Cube);
    Cube* held = Battle().cube.Get();
    ASSERT_NE(held, nullptr);
    engine::InputEvent press;
    press.type = engine::InputEvent::Type::PointerDown;
    press.position = BoardPoint();
    engine::InputEvent release = press;
    release.type = engine::InputEvent::Type::PointerUp;
    script->unfocusedPolls = 1;
    script->events = {{}, {press}, {release}};
    for (int i = 0; i < 3; ++i)
        Engine().Frame();
    RunFrames(30);
    EXPECT_EQ(Battle().cube.Get(), held) << "the body is still held where it was";
    EXPECT_FALSE(held->isOpenRigidbody);
}

}  // namespace
}  // namespace battletest
