// A window that loses the focus pauses the game (when the run asks for it): nothing of the game
// runs, game time stands still, the modules are told, and input that reached the window meanwhile
// (the click that brings it back included) is not play.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FocusBackend.h"

namespace {

using engine::InputEvent;
using Type = InputEvent::Type;

struct Seen {
    int updates = 0;
    int fixedUpdates = 0;
    std::vector<Type> events;
    std::vector<bool> suspends;
};
// Points at the running test's record. Counter and SuspendProbe write through it without a null
// check, so it must be set before either of them can be called.
Seen* g_seen = nullptr;

class Counter : public engine::Component {
public:
    // Copies the event types only in frames whose Update runs, so input that the engine drops, or
    // that arrives while it is paused, leaves no trace in the record.
    void Update() override {
        ++g_seen->updates;
        for (const InputEvent& e : engine::Input::FrameEvents())
            g_seen->events.push_back(e.type);
    }
    void FixedUpdate() override { ++g_seen->fixedUpdates; }
};

class SuspendProbe final : public engine::EngineModule {
public:
    void Suspend(bool suspended) override { g_seen->suspends.push_back(suspended); }
};

InputEvent Event(Type type) {
    InputEvent e;
    e.type = type;
    e.position = {100.0f, 200.0f};
    return e;
}

class FocusPauseTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // Set before the engine starts and cleared only after it is torn down, so that a module
        // call during either step still has somewhere to write.
        g_seen = &seen;
        EngineTest::SetUp();
        Engine().AddModule<SuspendProbe>();
        World().CreateGameObject("counter").AddComponent<Counter>();
        RunFrames(1);
        // The warm-up frame has already counted an update. Resetting here lets the tests expect
        // exact totals, such as 3 updates for 3 frames.
        seen = Seen{};
    }
    void TearDown() override {
        EngineTest::TearDown();
        g_seen = nullptr;
    }
    // The backend shares the script with the fixture, so a test can change the focus and the
    // events while the engine is running. The pause flag is read only when an engine is
    // configured; changing it later needs a new StartEngine.
    void Configure(engine::EngineConfig& config) override {
        config.backend = std::make_unique<testsupport::FocusBackend>(script);
        config.pauseWithoutFocus = pauseWithoutFocus;
    }

    bool pauseWithoutFocus = true;
    std::shared_ptr<testsupport::FocusScript> script = std::make_shared<testsupport::FocusScript>();
    Seen seen;
};

TEST_F(FocusPauseTest, NothingPlaysAndGameTimeStandsStillUntilTheFocusComesBack) {
    const float gameTime = engine::Time::GameTime();
    const int frames = Engine().FramesRun();
    script->unfocusedPolls = 30;
    // Each call uses up one of the 30 polls without focus, so the pause is still on when the loop
    // ends.
    for (int i = 0; i < 30; ++i) {
        EXPECT_FALSE(Engine().Frame());
        EXPECT_TRUE(Engine().Suspended());
    }
    EXPECT_EQ(seen.updates, 0);
    EXPECT_EQ(seen.fixedUpdates, 0);
    EXPECT_EQ(engine::Time::GameTime(), gameTime);
    EXPECT_EQ(Engine().FramesRun(), frames);
    // Thirty paused frames give a single entry: modules hear of the change, not of each frame
    // spent paused.
    EXPECT_EQ(seen.suspends, std::vector<bool>{true});
    EXPECT_EQ(script->waits, 30) << "a paused loop waits for events instead of spinning";

    // The poll that finds the focus back only ends the pause; play goes on from the next.
    EXPECT_FALSE(Engine().Frame());
    EXPECT_FALSE(Engine().Suspended());
    EXPECT_EQ(seen.suspends, (std::vector<bool>{true, false}));
    EXPECT_EQ(Engine().Run(3), 3);
    EXPECT_EQ(seen.updates, 3);
    EXPECT_EQ(seen.fixedUpdates, 3);
    EXPECT_FLOAT_EQ(engine::Time::GameTime(), gameTime + 3.0f / 60.0f);
    EXPECT_EQ(script->waits, 30);
}

TEST_F(FocusPauseTest, RunCountsOnlyFramesOfPlay) {
    const int polls = script->polls;
    script->unfocusedPolls = 10;
    EXPECT_EQ(Engine().Run(5), 5);
    EXPECT_EQ(seen.updates, 5);
    // 10 polls without focus, 1 that finds it back and 5 that play make 16, while Run counts only
    // the last 5.
    EXPECT_EQ(script->polls - polls, 16);
}

TEST_F(FocusPauseTest, InputThatReachedThePausedWindowAndTheClickThatEndsThePauseAreNotPlay) {
    // A press held as the focus goes is cancelled, not released.
    script->events.push_back({Event(Type::PointerDown)});
    RunFrames(1);
    ASSERT_TRUE(engine::Input::GetMouseButton());
    seen.events.clear();

    script->unfocusedPolls = 2;
    // Each inner list is handed over by one poll. Polls 1 and 2 have no focus, poll 3 ends the
    // pause and polls 4 to 6 play. Poll 4 holds the rest of the click whose press was dropped, so
    // its move and release are dropped too. What remains is the key of poll 5 and the press of
    // poll 6.
    script->events = {{Event(Type::Key), Event(Type::PointerMove)},
                      {Event(Type::PointerDown)},
                      {Event(Type::PointerDown)},  // the click on the window that brings it back
                      {Event(Type::PointerMove), Event(Type::PointerUp)},
                      {Event(Type::Key)},
                      {Event(Type::PointerDown)}};
    // Injected input skips the backend's script, yet it must be dropped in the pause just the
    // same.
    engine::Input::Inject(Event(Type::TouchDown));
    for (int i = 0; i < 6; ++i)
        Engine().Frame();
    EXPECT_EQ(seen.events, (std::vector<Type>{Type::Key, Type::PointerDown}));
    // True only for a fresh press: had the press from before the pause still counted as held, the
    // one in the sixth frame would not be new.
    EXPECT_TRUE(engine::Input::GetMouseButtonDown());
    EXPECT_EQ(engine::Input::TouchCount(), 0);
}

TEST_F(FocusPauseTest, ScriptedRunsPlayOnWithoutTheFocus) {
    pauseWithoutFocus = false;
    // SetUp has already started an engine with the pause switched on, so a second one is started
    // to pick up the flag. It begins without the probe and the counter, which are added again.
    StartEngine();
    Engine().AddModule<SuspendProbe>();
    World().CreateGameObject("counter").AddComponent<Counter>();
    seen = Seen{};

    script->unfocusedPolls = 10;
    EXPECT_EQ(Engine().Run(10), 10);
    EXPECT_EQ(seen.updates, 10);
    EXPECT_FALSE(Engine().Suspended());
    EXPECT_TRUE(seen.suspends.empty());
    EXPECT_EQ(script->waits, 0);
}

}  // namespace
