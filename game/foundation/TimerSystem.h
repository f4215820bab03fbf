// Runs delayed and repeating actions on the main thread, once per frame (in Update): one list of
// tasks measured in milliseconds of game time or of real time, and one measured in rendered
// frames. Time and frame tasks share one space of integer IDs.
//
// A task added during a tick (from a callback, too) waits in a temp list and takes part from the
// next tick on: even a task whose delay has already passed runs one frame after it was added.
//
// The ID of a task that finished stays taken until the end of the tick in which it finished, so
// no callback of that tick can be handed the same ID; a deleted task's ID is free at once.
//
// A callback may delete or replace tasks of the list being ticked, its own included:
//  - a deleted task never runs again, and its ID is free at once, even if this was its last run;
//  - a task that replaces the running one from inside its callback keeps its slot, and what the
//    running task would have done next (count down, move its due time or finish) is dropped;
//  - the walk goes on with the task that followed the running one: removing tasks ahead of it
//    or behind it neither skips a task nor runs one twice in the tick.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "game/foundation/MonoSingleton.h"
#include "game/foundation/PEFrameTask.h"
#include "game/foundation/PETimeTask.h"
#include "game/foundation/PETimeUnit.h"

namespace game {

class TimerSystem : public MonoSingleton<TimerSystem> {
public:
    // `delay` in `timeUnit`; runs `count` times (0: for ever), `delay` apart. Returns the ID.
    int AddTimeTask(std::function<void()> callback, float delay, int count = 1,
                    bool isRealtime = false, PETimeUnit timeUnit = PETimeUnit::Second);
    // Puts a new task with the same ID in the old one's place (same list, same position).
    bool ReplaceTimeTask(int tid, std::function<void()> callback, float delay, int count = 1,
                         bool isRealtime = false, PETimeUnit timeUnit = PETimeUnit::Second);
    bool DeleteTimeTask(int tid);

    // `delay` in frames; `timeUnit` is accepted for symmetry with the time tasks and ignored.
    int AddFrameTask(std::function<void()> callback, int delay, int count = 1,
                     PETimeUnit timeUnit = PETimeUnit::Second);
    bool ReplaceFrameTask(int tid, std::function<void()> callback, int delay, int count = 1,
                          PETimeUnit timeUnit = PETimeUnit::Second);
    bool DeleteFrameTask(int tid);

    // Milliseconds in `delay` of `timeUnit`; Millisecond and unknown units leave it unchanged.
    static float TimeUnitConvert(float delay, PETimeUnit timeUnit);

    // The next free ID: 1, 2, ..., 2147483646, then 0, 1, ... again, passing over IDs in use.
    int GetTid();
    // Frees the IDs of the tasks that finished during this tick.
    void RecycleTid();

    void Update() override;

    const std::vector<int>& TidList() const { return tidList; }
    const std::vector<PETimeTask>& TaskTimeList() const { return taskTimeList; }
    const std::vector<PETimeTask>& TempTaskTimeList() const { return tempTaskTimeList; }
    const std::vector<PEFrameTask>& TaskFrameList() const { return taskFrameList; }
    const std::vector<PEFrameTask>& TempTaskFrameList() const { return tempTaskFrameList; }
    // Lets tests reach the wrap-around of IDs without handing out two billion of them.
    void SetTidForTests(int lastHandedOut) { tid = lastHandedOut; }

private:
    // Where the tick is in the list it walks, kept up to date by deletes and replaces that
    // callbacks make in that list.
    struct TaskWalk {
        const void* list = nullptr;
        std::size_t index = 0;
        bool runningRemoved = false;
        bool runningReplaced = false;
    };

    bool IsContainsAndDel(int tid, std::vector<PETimeTask>& list);
    bool IsContainsAndDel(int tid, std::vector<PEFrameTask>& list);

    PETimeTask MakeTimeTask(int tid, std::function<void()> callback, float delay, int count,
                            bool isRealtime, PETimeUnit timeUnit);
    template <class Task>
    void Tick(std::vector<Task>& active, std::vector<Task>& pending);
    template <class Task>
    void RunDue(std::vector<Task>& active);
    template <class Task>
    bool RemoveTask(int tid, std::vector<Task>& list);
    template <class Task>
    bool PutInPlace(Task& task, std::vector<Task>& list);
    void ReleaseTid(int tid);
    void NoteRemoved(const void* list, std::size_t index);
    void NoteReplaced(const void* list, std::size_t index);

    // Guards the hand-out of IDs.
    static inline std::mutex obj;
    int tid = 0;  // the last ID handed out
    std::vector<int> tidList;
    std::vector<int> tempTidList;
    std::vector<PETimeTask> taskTimeList;
    std::vector<PETimeTask> tempTaskTimeList;
    std::vector<PEFrameTask> taskFrameList;
    std::vector<PEFrameTask> tempTaskFrameList;
    // The task the tick examines is tracked by position in m_walk rather than held.
    TaskWalk m_walk;
    float destTime = 0.0f;        // the due time AddTimeTask or ReplaceTimeTask computed last
    [[maybe_unused]] int id = 0;  // unused
};

}  // namespace game
