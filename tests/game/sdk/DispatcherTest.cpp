// The main-thread dispatcher: what runs at once, what waits for the frame, batches and their
// order, a throwing action, the dispatch component's life, and many workers posting at once.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "game/sdk/MainThreadDispatchHelper.h"
#include "game/sdk/QoThread.h"
#include "tests/support/EngineTest.h"

namespace {

using vexo::QoThread;
using Dispatcher = vexo::QoThread::MainThreadDispatcher;

// Actions posted from worker threads wait in a queue until QoThread::init has run on the main
// thread and made a component that drains them once a frame. The tests post through FromWorker,
// advance the engine with RunFrames, and compare the entries in ran, which carry the frame each
// action ran on. The dispatcher's state outlives a single engine, so the fixture resets it before
// the engine starts and again after it has gone; otherwise a known main thread or a queued action
// could leak into the next test.
class DispatcherTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        Dispatcher::ResetForTests();
        testsupport::EngineTest::SetUp();
    }
    void TearDown() override {
        testsupport::EngineTest::TearDown();
        Dispatcher::ResetForTests();
    }

    // Posts from a thread of its own and waits for it.
    static void FromWorker(const std::function<void()>& work) { std::thread(work).join(); }

    // Records which action ran on which frame.
    std::function<void()> Mark(std::string name) {
        // The name is copied because the action usually runs after Mark's caller has moved on. The
        // frame count is read when the action runs, so a post made on frame 3 and drained on frame
        // 4 records "name@4".
        return [this, name] {
            ran.push_back(name + "@" + std::to_string(engine::Time::FrameCount()));
        };
    }

    std::size_t Helpers() {
        return World().FindObjectsOfType<vexo::MainThreadDispatchHelper>().size();
    }

    // It has no lock: the actions that append to it are expected on the main thread, which also
    // reads it.
    std::vector<std::string> ran;
};

TEST_F(DispatcherTest, APostOnTheMainThreadRunsBeforePostReturns) {
    QoThread::init();
    bool done = false;
    QoThread::post([&] { done = true; });
    EXPECT_TRUE(done);
}

TEST_F(DispatcherTest, WorkerPostsBeforeInitWaitAndRunInOrderOnTheFirstFrameAfterIt) {
    FromWorker([&] {
        QoThread::post(Mark("a"));
        QoThread::post(Mark("b"));
        QoThread::post(Mark("c"));
    });
    RunFrames(3);
    EXPECT_TRUE(ran.empty()) << "no dispatch component before init";
    QoThread::init();
    // The expected frame is worked out before the run, as RunFrames(1) advances the count by one.
    // All three actions must carry that same number, which shows that they ran in a single drain.
    const int next = engine::Time::FrameCount() + 1;
    RunFrames(1);
    const std::string at = "@" + std::to_string(next);
    EXPECT_EQ(ran, (std::vector<std::string>{"a" + at, "b" + at, "c" + at}));
}

TEST_F(DispatcherTest, PostsBetweenTwoChecksRunAsOneBatchAndLaterPostsInALaterOne) {
    QoThread::init();
    RunFrames(1);
    FromWorker([&] {
        QoThread::post(Mark("first"));
        // The inner post goes through a worker because a post on the main thread would run at
        // once. FromWorker joins that worker while the batch is still running, so the dispatcher
        // must not hold its queue lock while it runs actions, or this would deadlock.
        QoThread::post([this] {
            ran.push_back("second@" + std::to_string(engine::Time::FrameCount()));
            // Posted while this batch runs: it belongs to the next list.
            FromWorker([this] { QoThread::post(Mark("during")); });
        });
    });
    const int frame = engine::Time::FrameCount() + 1;
    RunFrames(1);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0], "first@" + std::to_string(frame));
    EXPECT_EQ(ran[1], "second@" + std::to_string(frame));
    RunFrames(1);
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[2], "during@" + std::to_string(frame + 1));
}

TEST_F(DispatcherTest, ASecondInitWhileTheComponentLivesChangesNothing) {
    QoThread::init();
    auto* helper = World().FindObjectOfType<vexo::MainThreadDispatchHelper>();
    QoThread::init();
    RunFrames(1);
    EXPECT_EQ(Helpers(), 1u);
    EXPECT_EQ(World().FindObjectOfType<vexo::MainThreadDispatchHelper>(), helper);
    FromWorker([&] { QoThread::post(Mark("once")); });
    // The second frame would expose an action that was drained twice.
    RunFrames(2);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(DispatcherTest, InitOnAWorkerLogsAndLeavesEveryPostQueued) {
    FromWorker([] { QoThread::init(); });
    EXPECT_EQ(log.Count("Trying to Init a WorkerThread as the MainThread! "), 1);
    EXPECT_EQ(Helpers(), 0u);
    bool done = false;
    QoThread::post([&] { done = true; });
    EXPECT_FALSE(done) << "no main thread is known yet, so even the main thread's post waits";
    // The queued action survives the failed init and runs once the real main thread has called
    // init.
    QoThread::init();
    RunFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(DispatcherTest, AThrowingActionEndsItsBatchAndLaterBatchesRun) {
    QoThread::init();
    FromWorker([&] {
        QoThread::post(Mark("before"));
        QoThread::post([] { throw std::runtime_error("boom"); });
        // This action sits behind the throwing one in the same batch. It is discarded, not
        // postponed: two more frames run below and only "later" is added.
        QoThread::post(Mark("dropped"));
    });
    RunFrames(1);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].substr(0, 7), "before@");
    EXPECT_EQ(log.Count("std::runtime_error: boom"), 1);
    FromWorker([&] { QoThread::post(Mark("later")); });
    RunFrames(2);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[1].substr(0, 6), "later@");
}

TEST_F(DispatcherTest, ADestroyedComponentStopsDrainingUntilInitMakesANewOne) {
    QoThread::init();
    engine::Destroy(World().FindObjectOfType<vexo::MainThreadDispatchHelper>()->GetGameObject());
    RunFrames(1);
    // The post comes a frame after the destroy, and three further frames must leave it queued.
    FromWorker([&] { QoThread::post(Mark("waits")); });
    RunFrames(3);
    EXPECT_TRUE(ran.empty());
    // With the old component gone, init creates another one, which picks up the action that was
    // left waiting.
    QoThread::init();
    EXPECT_EQ(Helpers(), 1u);
    RunFrames(1);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(DispatcherTest, TheComponentLivesAcrossSceneLoadsHiddenFromListings) {
    Engine().RegisterScene("Other", [] {});
    QoThread::init();
    ASSERT_TRUE(Engine().LoadSceneNow("Other"));
    auto* helper = World().FindObjectOfType<vexo::MainThreadDispatchHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->GetGameObject().name, "MainThreadDispatchHelper");
    EXPECT_EQ(helper->GetGameObject().hideFlags, engine::HideFlags::HideAndDontSave);
}

// Workers post thousands of actions while the main thread drains: every action runs once, on
// the main thread, and each worker's actions in the order it posted them.
TEST_F(DispatcherTest, ManyWorkersPostingWhileTheMainThreadDrains) {
    QoThread::init();
    constexpr int kWorkers = 4;
    constexpr int kEach = 2500;
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kWorkers);
    // This counter and the seen lists are plain data without a lock, which holds only while the
    // actions run on the main thread. The finished counter is atomic because the workers
    // themselves raise it.
    int offMain = 0;
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i) {
                // The indices w and i are copied since both change or end before the action runs.
                // Everything else is captured by reference, so the test must drain all actions
                // before its locals go out of scope.
                QoThread::post([&, w, i] {
                    if (std::this_thread::get_id() != main) ++offMain;
                    seen[static_cast<std::size_t>(w)].push_back(i);
                });
            }
            ++finished;
        });
    }
    int total = 0;
    // The frame limit turns a lost action into a failed size check instead of an endless loop. The
    // full total is 4 * 2500 = 10000.
    for (int frame = 0; frame < 100000 && total < kWorkers * kEach; ++frame) {
        RunFrames(1);
        total = 0;
        for (const auto& s : seen)
            total += static_cast<int>(s.size());
        if (finished.load() == kWorkers && total == kWorkers * kEach) break;
    }
    for (auto& t : workers)
        t.join();
    // One more frame after the joins would run any leftover, so a duplicate would push a list past
    // 2500 entries.
    RunFrames(1);
    EXPECT_EQ(offMain, 0);
    for (int w = 0; w < kWorkers; ++w) {
        const auto& s = seen[static_cast<std::size_t>(w)];
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kEach)) << "worker " << w;
        // Each list must read 0, 1, 2 up to 2499. How the workers' actions interleave is left
        // open.
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(s[static_cast<std::size_t>(i)], i) << "worker " << w;
    }
}

}  // namespace
