// Delayed calls of a component's operation by name, and the routines of components.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class Component;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Invoke(Component& owner, std::string method, double dueTime);
    // Cancels the owner's delayed calls of `method`, or all of them when `method` is empty.
    void CancelInvoke(const Component& owner, std::string_view method);
    bool IsInvoking(const Component& owner, std::string_view method) const;

    CoroutineHandle Start(Component& owner, Coroutine routine);
    void Stop(CoroutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(CoroutineHandle handle) const;

    // The game time by which a frame must come for what is scheduled: the earliest delayed
    // call's, or a routine's that waits for some seconds; minus infinity while a routine waits
    // for the next frame (or has yet to wait), which a loop that idles would stretch. A routine
    // that waits for a condition adds nothing: it is checked at whatever frames come. Empty
    // when nothing waits for a time.
    std::optional<double> NextDue() const;

    // Runs the delayed calls that are due, then resumes the routines whose wait is over.
    void Step();
    void Clear();

private:
    struct PendingInvoke {
        Ref<Component> owner;
        std::string method;
        double due = 0.0;
        std::uint64_t order = 0;
    };
    struct Routine {
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        Coroutine::Handle handle;
        std::uint64_t id = 0;
        bool stopped = false;
    };

    void RunInvokes();
    void ResumeRoutines();
    void DropFinished();
    // Runs the routine up to its next wait; false when it has ended.
    static bool Advance(Routine& r);

    std::vector<PendingInvoke> m_invokes;
    std::vector<std::unique_ptr<Routine>> m_routines;
    std::uint64_t m_nextId = 1;
    std::uint64_t m_nextOrder = 1;
    int m_stepDepth = 0;
};

}  // namespace engine
