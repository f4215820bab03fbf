/*
 * Turns each delay into an absolute due time or due frame, then lets Update move new tasks into
 * the active list, run those that are due and reschedule or remove them. Time tasks are ticked
 * before frame tasks, and the IDs of finished tasks are released after both. The two kinds share
 * their run, search and removal code through templates. Callbacks can change the list being
 * walked, so removals and replacements report to m_walk, which RunDue consults after each
 * callback.
 */
#include "game/foundation/TimerSystem.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {
namespace {

// Never handed out: the IDs wrap to 0 before reaching it.
constexpr int kTidLimit = std::numeric_limits<int>::max();

float ClockMs(bool isRealtime) {
    const float seconds = isRealtime ? engine::Time::RealTime() : engine::Time::GameTime();
    return seconds * 1000.0f;
}

// A task is due at the exact moment too. The negated comparison also makes a NaN due time count as
// due, where a plain >= would never let it run.
bool IsDue(const PETimeTask& task) {
    return !(ClockMs(task.isRealtime) < task.destTime);
}

bool IsDue(const PEFrameTask& task) {
    return engine::Time::FrameCount() >= task.destFrame;
}

// A throwing callback must not stop the other tasks of the tick: it counts as having run.
void RunGuarded(const std::function<void()>& callBack) {
    try {
        callBack();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("调用定时任务回调出错...:") + e.what());
    } catch (...) {
        engine::Log::Error("调用定时任务回调出错...:unknown exception");
    }
}

// The run shared by both kinds of task; `due` is the task's due time or due frame.
template <class Task, class Due>
bool RunAndReschedule(Task& task, Due& due) {
    // Ends the task whatever its count; otherwise a repeating task with an empty callback would
    // log an error on each run.
    if (!task.callBack) {
        engine::Log::Error("定时任务的回调为空");
        return true;
    }
    RunGuarded(task.callBack);
    // With count 3, the first run leaves 2, the second leaves 1 and the third finishes here. A
    // count of 0 skips the countdown below.
    if (task.count == 1) return true;
    // A negative count only ever counts down; it stops at the lowest int rather than overflow.
    if (task.count != 0 && task.count != std::numeric_limits<int>::min()) --task.count;
    // Adds one period to the old due time, not to now: a task that fell behind runs once per
    // frame until it has caught up.
    due += task.dest;
    return false;
}

template <class Task>
auto FindTask(std::vector<Task>& list, int tid) {
    return std::find_if(list.begin(), list.end(), [tid](const Task& t) { return t.id == tid; });
}

}  // namespace

// The due field goes in by reference, so the shared code moves it on: a task due at 1000 ms with a
// period of 500 ms is next due at 1500 ms, even if it ran at 1040 ms.
bool PETimeTask::CallCallBack() {
    return RunAndReschedule(*this, destTime);
}

bool PEFrameTask::CallCallBack() {
    return RunAndReschedule(*this, destFrame);
}

int TimerSystem::AddTimeTask(std::function<void()> callback, float delay, int count,
                             bool isRealtime, PETimeUnit timeUnit) {
    const int newId = GetTid();
    tidList.push_back(newId);
    tempTaskTimeList.push_back(
        MakeTimeTask(newId, std::move(callback), delay, count, isRealtime, timeUnit));
    return newId;
}

bool TimerSystem::ReplaceTimeTask(int tid, std::function<void()> callback, float delay, int count,
                                  bool isRealtime, PETimeUnit timeUnit) {
    // The new delay counts from now, not from when the old task was added.
    PETimeTask task = MakeTimeTask(tid, std::move(callback), delay, count, isRealtime, timeUnit);
    // PutInPlace moves from the task only after finding its ID, so a miss in the first list leaves
    // it intact for the second.
    if (PutInPlace(task, taskTimeList) || PutInPlace(task, tempTaskTimeList)) return true;
    engine::Log::Error("替换计时任务" + std::to_string(tid) + "失败，找不到这个ID的计时任务");
    return false;
}

// An unknown ID, such as that of a task already finished, gives false without a log line, unlike
// DeleteFrameTask.
bool TimerSystem::DeleteTimeTask(int tid) {
    return IsContainsAndDel(tid, taskTimeList) || IsContainsAndDel(tid, tempTaskTimeList);
}

int TimerSystem::AddFrameTask(std::function<void()> callback, int delay, int count,
                              PETimeUnit /*timeUnit*/) {
    const int newId = GetTid();
    tidList.push_back(newId);
    tempTaskFrameList.emplace_back(newId, std::move(callback), delay,
                                   engine::Time::FrameCount() + delay, count);
    return newId;
}

bool TimerSystem::ReplaceFrameTask(int tid, std::function<void()> callback, int delay, int count,
                                   PETimeUnit /*timeUnit*/) {
    PEFrameTask task(tid, std::move(callback), delay, engine::Time::FrameCount() + delay, count);
    if (PutInPlace(task, taskFrameList) || PutInPlace(task, tempTaskFrameList)) return true;
    engine::Log::Error("替换计帧任务" + std::to_string(tid) + "失败，找不到这个ID的计帧任务");
    return false;
}

bool TimerSystem::DeleteFrameTask(int tid) {
    if (IsContainsAndDel(tid, taskFrameList) || IsContainsAndDel(tid, tempTaskFrameList))
        return true;
    engine::Log::Error("删除计帧任务" + std::to_string(tid) + "失败，找不到这个ID的计帧任务");
    return false;
}

// For example, 1.5 in Minute gives 90000 ms.
float TimerSystem::TimeUnitConvert(float delay, PETimeUnit timeUnit) {
    switch (timeUnit) {
        case PETimeUnit::Second:
            return delay * 1000.0f;
        case PETimeUnit::Minute:
            return delay * 60000.0f;
        case PETimeUnit::Hour:
            return delay * 3600000.0f;
        case PETimeUnit::Day:
            return delay * 86400000.0f;
        case PETimeUnit::Millisecond:
            break;
    }
    return delay;
}

// Searches on from the last ID instead of taking the lowest free one, so a released ID is not
// reused straight away. The result is reserved only once the caller puts it in tidList.
int TimerSystem::GetTid() {
    std::lock_guard lock(obj);
    do {
        tid = tid >= kTidLimit - 1 ? 0 : tid + 1;
    } while (std::find(tidList.begin(), tidList.end(), tid) != tidList.end());
    return tid;
}

void TimerSystem::RecycleTid() {
    for (int finished : tempTidList)
        ReleaseTid(finished);
    tempTidList.clear();
}

void TimerSystem::Update() {
    Tick(taskTimeList, tempTaskTimeList);
    Tick(taskFrameList, tempTaskFrameList);
    if (!tempTidList.empty()) RecycleTid();
}

bool TimerSystem::IsContainsAndDel(int tid, std::vector<PETimeTask>& list) {
    return RemoveTask(tid, list);
}

bool TimerSystem::IsContainsAndDel(int tid, std::vector<PEFrameTask>& list) {
    return RemoveTask(tid, list);
}

PETimeTask TimerSystem::MakeTimeTask(int tid, std::function<void()> callback, float delay,
                                     int count, bool isRealtime, PETimeUnit timeUnit) {
    const float period = TimeUnitConvert(delay, timeUnit);
    // Reads the same clock that IsDue will read for this task; mixing the two would shift the due
    // time by the difference between them.
    destTime = period + ClockMs(isRealtime);
    return PETimeTask(tid, std::move(callback), period, destTime, count, isRealtime);
}

template <class Task>
void TimerSystem::Tick(std::vector<Task>& active, std::vector<Task>& pending) {
    // The active list grows only here, before the walk. Callbacks add to the pending list, so a
    // callback that keeps adding tasks cannot prolong this tick.
    active.insert(active.end(), std::make_move_iterator(pending.begin()),
                  std::make_move_iterator(pending.end()));
    pending.clear();
    m_walk = TaskWalk{};
    m_walk.list = &active;
    while (m_walk.index < active.size()) {
        if (IsDue(active[m_walk.index])) {
            RunDue(active);
        } else {
            ++m_walk.index;
        }
    }
    // Clears the list pointer, so deletes and replaces made between ticks leave the walk state
    // alone.
    m_walk = TaskWalk{};
}

template <class Task>
void TimerSystem::RunDue(std::vector<Task>& active) {
    // The callback may delete or replace tasks of this very list, its own included, so it runs
    // on the task moved out of its slot; the deletes and replaces report to m_walk what became
    // of the slot meanwhile.
    Task running = std::move(active[m_walk.index]);
    // The moved-from slot still holds its ID, because moving an int copies it. That is how a
    // callback can find and delete or replace its own task.
    m_walk.runningRemoved = false;
    m_walk.runningReplaced = false;
    const bool finished = running.CallCallBack();
    // Tested before runningReplaced because a callback may replace its task and then delete the
    // replacement, which sets both flags.
    if (m_walk.runningRemoved) return;  // the task after it has moved into the slot
    if (m_walk.runningReplaced) {
        // Steps over the replacement, so it is first examined in the next tick, even with a delay
        // of 0.
        ++m_walk.index;
        return;
    }
    if (finished) {
        tempTidList.push_back(running.id);
        // The index stays put, since erasing shifts the next task into this slot.
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(m_walk.index));
        return;
    }
    // The index is read afresh because deletes may have lowered it: a task taken from slot 4 goes
    // back to slot 3 if its callback deleted the task in slot 1.
    active[m_walk.index] = std::move(running);
    ++m_walk.index;
}

template <class Task>
bool TimerSystem::RemoveTask(int tid, std::vector<Task>& list) {
    auto it = FindTask(list, tid);
    if (it == list.end()) return false;
    const auto index = static_cast<std::size_t>(it - list.begin());
    list.erase(it);
    NoteRemoved(&list, index);
    ReleaseTid(tid);
    return true;
}

template <class Task>
bool TimerSystem::PutInPlace(Task& task, std::vector<Task>& list) {
    auto it = FindTask(list, task.id);
    if (it == list.end()) return false;
    *it = std::move(task);
    NoteReplaced(&list, static_cast<std::size_t>(it - list.begin()));
    return true;
}

void TimerSystem::ReleaseTid(int tid) {
    auto it = std::find(tidList.begin(), tidList.end(), tid);
    if (it != tidList.end()) tidList.erase(it);
}

// With the walk at index 3, removing index 1 moves it to 2, removing index 3 sets the flag, and
// removing index 5 changes nothing.
void TimerSystem::NoteRemoved(const void* list, std::size_t index) {
    if (m_walk.list != list) return;
    if (index < m_walk.index) {
        --m_walk.index;
    } else if (index == m_walk.index) {
        m_walk.runningRemoved = true;
    }
}

// Once the running task is deleted, its index belongs to the task after it, and replacing that one
// must not count as replacing the running one.
void TimerSystem::NoteReplaced(const void* list, std::size_t index) {
    if (m_walk.list == list && index == m_walk.index && !m_walk.runningRemoved)
        m_walk.runningReplaced = true;
}

}  // namespace game
