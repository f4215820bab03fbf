// A loop that idles when still: while nothing moves it waits for input between frames instead
// of running them back to back, and it waits not at all while anything moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

// A windowed backend on a clock of its own: each wait moves it on by what was asked.
struct Waits {
    // The seconds passed to each WaitEvents call, in order, so its size is the number of waits.
    std::vector<double> asked;
    // Calls of PaceFrame, which come after still frames as well as moving ones.
    int paced = 0;
    // In seconds. It moves only when the backend paces or waits, so the results do not hang on how
    // fast the test machine is.
    double clock = 0.0;
};

// The engine's config takes ownership of the backend, so what it records lives in a shared object
// that the test can go on reading.
class WaitingBackend final : public engine::Backend {
public:
    explicit WaitingBackend(std::shared_ptr<Waits> waits) : m_waits(std::move(waits)) {}
    const char* Name() const override { return "waiting"; }
    void PollEvents(std::vector<engine::InputEvent>&) override {}
    bool CloseRequested() const override { return false; }
    int Width() const override { return 540; }
    int Height() const override { return 960; }
    bool FixedTimestep() const override { return false; }
    double Seconds() override { return m_waits->clock; }
    void Vibrate() override {}
    // Time has to pass here too, since a moving frame is paced but never gets to WaitEvents.
    void PaceFrame() override {
        ++m_waits->paced;
        m_waits->clock += 1.0 / 60.0;
    }
    // Lasts the full time asked, as if no input came to end the wait early.
    void WaitEvents(double seconds) override {
        m_waits->asked.push_back(seconds);
        m_waits->clock += seconds;
    }

private:
    std::shared_ptr<Waits> m_waits;
};

// Stands for the renderer: animating while the picture changes.
class Picture final : public engine::EngineModule {
public:
    bool changing = false;
    bool Animating() const override { return changing; }
};

// Counts frames, as a routine may: idling would stretch each of them.
class Routine : public engine::Component {
public:
    int resumed = 0;
    // Resumes on three frames and then ends by itself, after which the loop is free to idle again.
    engine::Coroutine Run() {
        for (int i = 0; i < 3; ++i) {
            co_await engine::NextFrame{};
            ++resumed;
        }
    }
};

// Waits for news from elsewhere (another thread's queue), as the game's dispatcher does.
class Listener : public engine::Component {
public:
    // Nothing sets this, so the routine is still waiting when the test ends.
    bool news = false;
    engine::Coroutine Run() {
        co_await engine::WaitUntil{[this] { return news; }};
    }
};

class Bell : public engine::Component {
public:
    int rings = 0;
    void Awake() override {
        // Invoke finds the method by this text, so it must match the name the test passes.
        ExposeMethod("Ring", [this] { ++rings; });
    }
};

class IdleLoopTest : public testsupport::EngineTest {
protected:
    void Configure(engine::EngineConfig& config) override {
        config.backend = std::make_unique<WaitingBackend>(waits);
        config.idleWhenStill = true;
    }
    void SetUp() override {
        // The base class comes first: a module can be added only once there is an engine to hold
        // it.
        EngineTest::SetUp();
        picture = &Engine().AddModule<Picture>();
    }
    // Made together with the fixture, so it is there when Configure hands it to the backend.
    std::shared_ptr<Waits> waits = std::make_shared<Waits>();
    Picture* picture = nullptr;
};

TEST_F(IdleLoopTest, AStillScreenWaitsForInputBetweenFramesAndAMovingOneNever) {
    picture->changing = true;
    RunFrames(5);
    EXPECT_TRUE(waits->asked.empty()) << "a changing picture runs at the display's pace";
    EXPECT_EQ(waits->paced, 5);

    picture->changing = false;
    RunFrames(4);
    ASSERT_EQ(waits->asked.size(), 4u) << "one wait after every still frame";
    for (double s : waits->asked)
        EXPECT_DOUBLE_EQ(s, engine::Engine::kIdleWait);
    EXPECT_EQ(waits->paced, 9) << "still paced first: input in a burst runs no faster than that";

    picture->changing = true;
    RunFrames(3);
    EXPECT_EQ(waits->asked.size(), 4u) << "moving again: no more waits";
}

TEST_F(IdleLoopTest, ARoutineUnderWayKeepsFramesComingAndADelayedCallCutsTheWaitShort) {
    auto& routine = World().CreateGameObject("routine").AddComponent<Routine>();
    routine.StartCoroutine(routine.Run());
    // Goes one frame at a time and stops at the frame of the third resume, so that only one idle
    // wait has been counted by then. The limit of 10 ends the loop should the routine not get that
    // far.
    for (int i = 0; i < 10 && routine.resumed < 3; ++i)
        RunFrames(1);
    ASSERT_EQ(routine.resumed, 3);
    EXPECT_EQ(waits->asked.size(), 1u) << "no wait while the routine waited for frames, one "
                                          "after the frame it ended in";
    RunFrames(2);
    // The routine is over, so both frames idle: 1 + 2 = 3 waits.
    EXPECT_EQ(waits->asked.size(), 3u);

    auto& listener = World().CreateGameObject("listener").AddComponent<Listener>();
    listener.StartCoroutine(listener.Run());
    RunFrames(2);
    // The listener's routine is still pending, yet both frames idle, 3 + 2 = 5: unlike NextFrame,
    // WaitUntil does not hold the waits off.
    EXPECT_EQ(waits->asked.size(), 5u)
        << "a wait for a condition is checked at the frames that come";

    auto& bell = World().CreateGameObject("bell").AddComponent<Bell>();
    bell.Invoke("Ring", 0.45f);
    // Drops the five earlier waits, so that the shortest one below is taken from the bell's frames
    // alone.
    waits->asked.clear();
    for (int i = 0; i < 20 && bell.rings == 0; ++i)
        RunFrames(1);
    EXPECT_EQ(bell.rings, 1);
    // A fatal check, because min_element on an empty list would return end(), which must not be
    // dereferenced. Two waits or more also mean that the call was not reached within the first
    // one.
    ASSERT_GE(waits->asked.size(), 2u);
    // The margin of 1e-6 keeps a mere rounding difference from passing as a shortened wait.
    EXPECT_LT(*std::min_element(waits->asked.begin(), waits->asked.end()),
              engine::Engine::kIdleWait - 1e-6)
        << "the last wait before the call ends when it falls due, not a whole wait later";
}

}  // namespace
