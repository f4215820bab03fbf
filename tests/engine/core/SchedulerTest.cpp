/*
 * Checks delayed calls by name, coroutines and the clock they depend on. A Host component notes
 * the frame number each time a call or a routine step runs, and the tests compare those numbers
 * with the ones expected from a fixed step of 1/60 s. Frames count from 0 and the first one is at
 * time 0, so something due at time t runs in frame t * 60.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using testsupport::EngineTest;

class Host : public engine::Component {
public:
    // Names become callable in Awake, which AddComponent runs at once on an active object, so the
    // tests can call Invoke straight away.
    void Awake() override {
        ExposeMethod("Ping", [this] { pings.push_back(engine::Time::FrameCount()); });
        ExposeMethod("Fail", [] { throw std::invalid_argument("no such row"); });
    }
    // Notes the frame before the first wait and after each of the three kinds of wait, so the
    // length of steps tells how far the routine got. The condition reads the host through this, so
    // the routine must not be resumed once the host is gone.
    engine::Coroutine Wait(float seconds) {
        steps.push_back(engine::Time::FrameCount());
        co_await engine::WaitForSeconds{seconds};
        steps.push_back(engine::Time::FrameCount());
        co_await engine::NextFrame{};
        steps.push_back(engine::Time::FrameCount());
        co_await engine::WaitUntil{[this] { return go; }};
        steps.push_back(engine::Time::FrameCount());
    }
    std::vector<int> pings;
    std::vector<int> steps;
    bool go = false;
};

TEST_F(EngineTest, InvokeCallsTheNamedMethodWhenDue) {
    auto& host = engine::CreateGameObject("h").AddComponent<Host>();
    host.Invoke("Ping", 0.5f);  // 30 frames of 1/60 s
    RunFrames(40);
    // Due at 0.5 s, which is frame 30. The ten frames after it show that the call is not repeated.
    EXPECT_EQ(host.pings, std::vector<int>{30});
}

TEST_F(EngineTest, ADelayedCallThatThrowsIsLoggedAndLaterCallsStillRun) {
    auto& host = engine::CreateGameObject("h").AddComponent<Host>();
    // Queued ahead of Ping with the same delay, so Ping can run only if the exception is caught
    // around the single call and not around the whole queue.
    host.Invoke("Fail", 0.0f);
    host.Invoke("Ping", 0.0f);
    RunFrames(2);
    EXPECT_EQ(log.Count("std::invalid_argument: no such row"), 1);
    EXPECT_EQ(log.TraceOf("no such row").rfind("Host.Fail () \n", 0), 0u);
    EXPECT_EQ(host.pings.size(), 1u);
}

TEST_F(EngineTest, CancelledAndUnknownInvokes) {
    auto& host = engine::CreateGameObject("h").AddComponent<Host>();
    host.Invoke("Ping", 0.1f);
    EXPECT_TRUE(host.IsInvoking("Ping"));
    host.CancelInvoke("Ping");
    // An unknown name is accepted without an exception and shows up only as a line in the log.
    host.Invoke("Nope", 0.0f);
    RunFrames(10);
    EXPECT_TRUE(host.pings.empty());
    EXPECT_TRUE(log.Contains("Trying to Invoke method: Host.Nope couldn't be called."));
}

TEST_F(EngineTest, RoutineWaitsForSecondsFramesAndConditions) {
    auto& host = engine::CreateGameObject("h").AddComponent<Host>();
    RunFrames(1);  // now in frame 1
    host.StartCoroutine(host.Wait(0.4f));
    EXPECT_EQ(host.steps, std::vector<int>{0});  // ran at once up to its first wait (frame 0 ended)
    RunFrames(30);
    // Three steps and not four: the routine has passed both timed waits but is held by the
    // condition, as go is still false.
    ASSERT_EQ(host.steps.size(), 3u);
    EXPECT_EQ(host.steps[1], 24);  // 0.4 s after time 0 of frame 0's end... frame 24 at t = 0.4
    EXPECT_EQ(host.steps[2], 25);
    host.go = true;
    RunFrames(1);
    EXPECT_EQ(host.steps.size(), 4u);
}

TEST_F(EngineTest, StoppedOrOrphanedRoutinesNeverResume) {
    auto& a = engine::CreateGameObject("a").AddComponent<Host>();
    auto& bObj = engine::CreateGameObject("b");
    auto& b = bObj.AddComponent<Host>();
    auto handle = a.StartCoroutine(a.Wait(0.1f));
    b.StartCoroutine(b.Wait(0.1f));
    a.StopCoroutine(handle);
    bObj.SetActive(false);  // routines end with their object's activity
    RunFrames(20);
    // One step each: the routines ran up to their first wait and were never resumed, whether
    // stopped by handle or by switching off their object.
    EXPECT_EQ(a.steps.size(), 1u);
    EXPECT_EQ(b.steps.size(), 1u);
    auto& c = engine::CreateGameObject("c").AddComponent<Host>();
    c.StartCoroutine(c.Wait(0.1f));
    engine::Destroy(c.GetGameObject());
    RunFrames(20);  // the sanitizer catches a resume into a dead component
}

TEST_F(EngineTest, TimeAdvancesAFixedSixtiethPerFrame) {
    RunFrames(60);
    // The first frame is number 0, so after 60 frames the count is 59 and 59 steps of time have
    // passed.
    EXPECT_EQ(engine::Time::FrameCount(), 59);
    EXPECT_NEAR(engine::Time::GameTime(), 59.0f / 60.0f, 1e-5);
    EXPECT_NEAR(engine::Time::RealTime(), 59.0f / 60.0f, 1e-5);
    engine::Time::SetTimeScale(0.0f);
    RunFrames(60);
    // A scale of 0 stops game time at 59/60, while real time goes on for 60 more steps to 119/60.
    EXPECT_NEAR(engine::Time::GameTime(), 59.0f / 60.0f, 1e-5);
    EXPECT_NEAR(engine::Time::RealTime(), 119.0f / 60.0f, 1e-5);
}

}  // namespace
