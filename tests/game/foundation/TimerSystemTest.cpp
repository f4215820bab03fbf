/*
 * Drives the timer through an engine whose frames are stepped by hand and checks the exact frame
 * in which callbacks run. A task added by time or by frame gets an ID from one shared counter,
 * waits in a pending list, moves to the active list on a tick and leaves when its count is used up
 * or it is deleted. Callbacks run inside the tick and may add, replace or delete tasks, so several
 * tests act from within a callback. After start-up RunFrames(n) covers frames 0 to n - 1, so a
 * task due at frame 30 needs 31 frames.
 */
#include "game/foundation/TimerSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using game::PETimeUnit;
using game::TimerSystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Runs a hook in its Update: lets a test act in the middle of a frame, before or after the timer.
class FrameHook : public engine::Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

void Nothing() {}

class TimerSystemTest : public testsupport::EngineTest {
protected:
    TimerSystem& Timer() { return TimerSystem::Instance(); }
    FrameHook& AddHook() { return World().CreateGameObject("Hook").AddComponent<FrameHook>(); }
};

// The first frame starts at game time 0 and each later one adds 1/60 s, so at frame 90 the game
// clock reads 1.5 s.
TEST_F(TimerSystemTest, OneShotRunsAtTheFirstTickPastItsDelayAndFreesItsId) {
    std::vector<int> ranAt;
    const int id = Timer().AddTimeTask([&] { ranAt.push_back(engine::Time::FrameCount()); }, 1.5f,
                                       1, false, PETimeUnit::Second);
    EXPECT_EQ(id, 1);

    RunFrames(90);
    EXPECT_THAT(ranAt, IsEmpty());
    RunFrames(1);
    EXPECT_THAT(ranAt, ElementsAre(90));
    EXPECT_THAT(Timer().TidList(), Not(Contains(id)));
    EXPECT_THAT(Timer().TaskTimeList(), IsEmpty());

    RunFrames(120);
    EXPECT_EQ(ranAt.size(), 1u);
}

TEST_F(TimerSystemTest, RealTimeTaskRepeatsWhileTheGameIsPausedUntilDeleted) {
    engine::Time::SetTimeScale(0.0f);
    int runs = 0;
    // A count of -1 repeats without end, and the true flag puts the task on real time. With no
    // unit given the delay is in seconds, so it is due at frames 60, 120 and 180; the 181 frames
    // run before the delete include all three.
    const int id = Timer().AddTimeTask([&] { ++runs; }, 1.0f, -1, true);

    RunFrames(61);  // real time 1 s at frame 60
    EXPECT_EQ(runs, 1);
    RunFrames(120);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(engine::Time::GameTime(), 0.0f);

    EXPECT_TRUE(Timer().DeleteTimeTask(id));
    EXPECT_THAT(Timer().TidList(), Not(Contains(id)));
    RunFrames(120);
    EXPECT_EQ(runs, 3);

    log.Clear();
    // A second delete returns false and logs nothing, unlike the frame version, which logs an
    // unknown ID.
    EXPECT_FALSE(Timer().DeleteTimeTask(id));
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(TimerSystemTest, TaskAddedDuringATickWaitsForTheNextTickEvenWithNoDelay) {
    int innerRanAt = -1;
    int outerRanAt = -1;
    Timer().AddTimeTask(
        [&] {
            outerRanAt = engine::Time::FrameCount();
            // The inner task has no delay, but it is added while the tick is running, so it stays
            // pending until frame 1.
            Timer().AddTimeTask([&] { innerRanAt = engine::Time::FrameCount(); }, 0.0f, 1);
        },
        0.0f, 1);

    RunFrames(1);
    EXPECT_EQ(outerRanAt, 0);
    EXPECT_EQ(innerRanAt, -1);
    RunFrames(1);
    EXPECT_EQ(innerRanAt, 1);
}

// Whether the adding code runs before or after the timer in frame N, the task runs in N + 1.
TEST_F(TimerSystemTest, FrameTaskAddedDuringFrameNRunsInFrameNPlusOne) {
    for (bool hookBeforeTimer : {true, false}) {
        SCOPED_TRACE(hookBeforeTimer ? "added before the tick" : "added after the tick");
        StartEngine();
        FrameHook* hook = hookBeforeTimer ? &AddHook() : nullptr;
        // In the second pass this bare call creates the timer ahead of the hook; in the first the
        // hook already exists. StartEngine above gives each pass a new frame count.
        Timer();
        if (!hook) hook = &AddHook();
        int ranAt = -1;
        hook->onUpdate = [&] {
            if (engine::Time::FrameCount() != 5) return;
            Timer().AddFrameTask([&] { ranAt = engine::Time::FrameCount(); }, 1, 1);
        };

        RunFrames(6);
        EXPECT_EQ(ranAt, -1);
        RunFrames(1);
        EXPECT_EQ(ranAt, 6);
    }
}

TEST_F(TimerSystemTest, CountThreeRunsThreeTimesAPeriodApartThenFinishes) {
    struct Case {
        const char* kind;
        std::function<int(TimerSystem&, std::function<void()>)> add;
    };
    // At 60 frames a second 0.5 s equals 30 frames, so both kinds must give the same frames.
    // Running 200 leaves room for a fourth run at 120 to show up.
    const std::vector<Case> cases = {
        {"time", [](TimerSystem& t, auto cb) { return t.AddTimeTask(std::move(cb), 0.5f, 3); }},
        {"frame", [](TimerSystem& t, auto cb) { return t.AddFrameTask(std::move(cb), 30, 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        StartEngine();
        std::vector<int> ranAt;
        const int id = c.add(Timer(), [&] { ranAt.push_back(engine::Time::FrameCount()); });

        RunFrames(200);
        EXPECT_THAT(ranAt, ElementsAre(30, 60, 90));
        EXPECT_THAT(Timer().TidList(), Not(Contains(id)));
    }
}

TEST_F(TimerSystemTest, TimeUnitConvertGivesMilliseconds) {
    struct Case {
        float delay;
        PETimeUnit unit;
        float ms;
    };
    // The last two units, 7 and -1, leave the delay unchanged. Exact comparison works because each
    // result fits a float without rounding; 86400000, for instance, is 84375 * 1024.
    const Case cases[] = {
        {250.0f, PETimeUnit::Millisecond, 250.0f}, {1.5f, PETimeUnit::Second, 1500.0f},
        {2.0f, PETimeUnit::Minute, 120000.0f},     {1.0f, PETimeUnit::Hour, 3600000.0f},
        {1.0f, PETimeUnit::Day, 86400000.0f},      {5.0f, static_cast<PETimeUnit>(7), 5.0f},
        {5.0f, static_cast<PETimeUnit>(-1), 5.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimerSystem::TimeUnitConvert(c.delay, c.unit), c.ms)
            << "unit " << static_cast<int>(c.unit);
    }
}

TEST_F(TimerSystemTest, MinuteDelayIsHonouredByAddTimeTask) {
    int runs = 0;
    Timer().AddTimeTask([&] { ++runs; }, 0.5f, 1, false, PETimeUnit::Minute);
    RunFrames(1800);  // frame 1800 is the first at 30 s
    EXPECT_EQ(runs, 0);
    RunFrames(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerSystemTest, IdsWrapToZeroAndPassOverIdsInUse) {
    const int held = Timer().AddTimeTask([] {}, 100.0f);
    ASSERT_EQ(held, 1);
    // The next ID is one above the value set here. 2147483646 is handed out, then the counter
    // wraps to 0 instead of using 2147483647, then 1 is passed over because held still has it,
    // which gives 2. Time and frame tasks draw on the same counter.
    Timer().SetTidForTests(2147483645);

    EXPECT_EQ(Timer().AddTimeTask([] {}, 100.0f), 2147483646);
    EXPECT_EQ(Timer().AddFrameTask([] {}, 100), 0);
    EXPECT_EQ(Timer().AddTimeTask([] {}, 100.0f), 2);
}

// A finished task's ID stays taken for the rest of its tick, so a callback later in that tick is
// never handed it; from the next tick on it is free again.
TEST_F(TimerSystemTest, FinishedTaskIdIsHeldUntilTheEndOfItsTick) {
    const int first = Timer().AddTimeTask([] {}, 0.0f, 1);
    int addedInTick = -1;
    Timer().AddTimeTask(
        [&] {
            // Setting the counter to 0 makes 1 the next candidate. The first task has finished but
            // still holds 1, the running task holds 2, so the new one gets 3.
            Timer().SetTidForTests(first - 1);
            addedInTick = Timer().AddFrameTask([] {}, 100);
        },
        0.0f, 1);

    RunFrames(1);
    EXPECT_EQ(addedInTick, 3);
    Timer().SetTidForTests(first - 1);
    EXPECT_EQ(Timer().GetTid(), first);
}

TEST_F(TimerSystemTest, ReplacingAPendingTaskKeepsItPendingInItsPlace) {
    std::vector<std::string> order;
    Timer().AddTimeTask([&] { order.push_back("a"); }, 0.0f);
    const int b = Timer().AddTimeTask([&] { order.push_back("b"); }, 0.0f);
    Timer().AddTimeTask([&] { order.push_back("c"); }, 0.0f);

    auto b2 = [&] { order.push_back("b2"); };
    // The task has not yet been through a tick, so the replacement goes into slot 1 of the pending
    // list under the same ID. Appending it instead would give the order a, c, b2.
    EXPECT_TRUE(Timer().ReplaceTimeTask(b, b2, 0.0f));
    ASSERT_EQ(Timer().TempTaskTimeList().size(), 3u);
    EXPECT_EQ(Timer().TempTaskTimeList()[1].id, b);
    EXPECT_THAT(Timer().TaskTimeList(), IsEmpty());
    EXPECT_EQ(Timer().TidList().size(), 3u);

    RunFrames(1);
    EXPECT_THAT(order, ElementsAre("a", "b2", "c"));
}

TEST_F(TimerSystemTest, ReplacingAnActiveTaskRestartsItsDelayFromNow) {
    std::vector<int> ranAt;
    const int id = Timer().AddFrameTask([] {}, 100);
    RunFrames(10);  // frames 0..9: the task is active now
    ASSERT_EQ(Timer().TaskFrameList().size(), 1u);

    auto record = [&] { ranAt.push_back(engine::Time::FrameCount()); };
    // The last frame run is 9, so a delay of 5 gives 14 and then 19.
    EXPECT_TRUE(Timer().ReplaceFrameTask(id, record, 5, 2));
    RunFrames(30);
    EXPECT_THAT(ranAt, ElementsAre(14, 19));
}

TEST_F(TimerSystemTest, UnknownIdsAreReportedExactly) {
    Timer();
    struct Case {
        const char* what;
        std::function<bool(TimerSystem&)> call;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"replace time",
         [](TimerSystem& t) { return t.ReplaceTimeTask(42, Nothing, 1.0f); },
         {"替换计时任务42失败，找不到这个ID的计时任务"}},
        {"replace frame",
         [](TimerSystem& t) { return t.ReplaceFrameTask(42, Nothing, 1); },
         {"替换计帧任务42失败，找不到这个ID的计帧任务"}},
        {"delete frame",
         [](TimerSystem& t) { return t.DeleteFrameTask(42); },
         {"删除计帧任务42失败，找不到这个ID的计帧任务"}},
        {"delete time", [](TimerSystem& t) { return t.DeleteTimeTask(42); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_FALSE(c.call(Timer()));
        EXPECT_EQ(log.Lines(), c.lines);
        EXPECT_THAT(Timer().TidList(), IsEmpty());
    }
}

TEST_F(TimerSystemTest, ThrowingCallbackIsLoggedAndRepeatsOnePeriodLater) {
    std::vector<int> ranAt;
    Timer().AddTimeTask(
        [&] {
            ranAt.push_back(engine::Time::FrameCount());
            // The exception is caught by the timer and its text is added to the log line. The run
            // still counts as done, so the next comes at frame 60, not in the next frame.
            throw std::runtime_error("merge of cube 7 failed");
        },
        0.5f, 0);

    RunFrames(61);
    EXPECT_THAT(ranAt, ElementsAre(30, 60));
    EXPECT_EQ(log.Count("调用定时任务回调出错...:merge of cube 7 failed"), 2);
}

TEST_F(TimerSystemTest, EmptyCallbackIsLoggedAndFinishesEvenWhenRepeating) {
    // A count of 0 repeats without end, so 10 frames could log many times. Two lines in all show
    // that each task is dropped after its first due tick.
    Timer().AddTimeTask(nullptr, 0.0f, 0);
    Timer().AddFrameTask(nullptr, 1, 0);

    RunFrames(10);
    EXPECT_EQ(log.Count("定时任务的回调为空"), 2);
    EXPECT_THAT(Timer().TaskTimeList(), IsEmpty());
    EXPECT_THAT(Timer().TaskFrameList(), IsEmpty());
    EXPECT_THAT(Timer().TidList(), IsEmpty());
}

// Three repeating frame tasks due every frame; the middle one deletes the first and itself.
TEST_F(TimerSystemTest, CallbackDeletingTasksOfItsOwnListLeavesTheWalkIntact) {
    std::vector<std::string> order;
    const int a = Timer().AddFrameTask([&] { order.push_back("a"); }, 0, 0);
    int b = 0;
    // The callback captures b by reference and reads it when it runs, after this assignment.
    // Capturing by value would freeze the 0 it holds now.
    b = Timer().AddFrameTask(
        [&] {
            order.push_back("b");
            EXPECT_TRUE(Timer().DeleteFrameTask(a));
            EXPECT_TRUE(Timer().DeleteFrameTask(b));
            // Deletion frees the ID at once, even mid-tick, whereas a task that finishes keeps its
            // ID until the tick ends.
            EXPECT_THAT(Timer().TidList(), Not(Contains(b)));
        },
        0, 0);
    Timer().AddFrameTask([&] { order.push_back("c"); }, 0, 0);

    RunFrames(3);
    EXPECT_THAT(order, ElementsAre("a", "b", "c", "c", "c"));
    EXPECT_EQ(Timer().TaskFrameList().size(), 1u);
}

TEST_F(TimerSystemTest, CallbackDeletingALaterTaskOfItsListKeepsItFromRunning) {
    std::vector<std::string> order;
    int c = 0;
    Timer().AddTimeTask(
        [&] {
            order.push_back("a");
            Timer().DeleteTimeTask(c);
        },
        0.0f, 1);
    c = Timer().AddTimeTask([&] { order.push_back("c"); }, 0.0f, 1);
    Timer().AddTimeTask([&] { order.push_back("d"); }, 0.0f, 1);

    RunFrames(2);
    EXPECT_THAT(order, ElementsAre("a", "d"));
    EXPECT_THAT(Timer().TidList(), IsEmpty());
}

// The replacement takes the slot; the running task's own last run does not free the ID.
TEST_F(TimerSystemTest, CallbackReplacingItsOwnTaskHandsOverToTheReplacement) {
    std::vector<std::string> order;
    int id = 0;
    id = Timer().AddTimeTask(
        [&] {
            order.push_back("first");
            Timer().ReplaceTimeTask(
                id, [&] { order.push_back("second"); }, 0.5f, 1);
        },
        0.0f, 1);

    RunFrames(1);
    EXPECT_THAT(order, ElementsAre("first"));
    EXPECT_THAT(Timer().TidList(), ElementsAre(id));
    // The first task ran at time 0, so the replacement is due at 0.5 s, frame 30, the last of
    // these 30 frames.
    RunFrames(30);
    EXPECT_THAT(order, ElementsAre("first", "second"));
    EXPECT_THAT(Timer().TidList(), IsEmpty());
}

}  // namespace
