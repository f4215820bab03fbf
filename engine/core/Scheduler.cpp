/*
 * Runs the delayed calls and coroutines of components. Start runs a routine up to its first wait;
 * each later Step runs the due calls first and then resumes the routines that are ready. Stops
 * only set a flag, and DropFinished destroys the marked frames once m_stepDepth is back at zero,
 * because a stop can come from inside a running routine. Entries whose owner reference has become
 * empty are discarded without being run.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Scheduler::~Scheduler() {
    Clear();
}

void Scheduler::Clear() {
    // Unlike the stops, this destroys frames at once, whatever the step depth, so no routine may
    // be running here.
    for (auto& r : m_routines) {
        if (r->handle) r->handle.destroy();
        r->handle = {};
    }
    m_routines.clear();
    m_invokes.clear();
}

std::optional<double> Scheduler::NextDue() const {
    using Kind = Coroutine::promise_type::WaitKind;
    std::optional<double> due;
    auto consider = [&](double t) { due = due ? std::min(*due, t) : t; };
    for (const PendingInvoke& p : m_invokes)
        consider(p.due);
    for (const auto& r : m_routines) {
        if (r->stopped || !r->handle || r->handle.done()) continue;
        const auto& promise = r->handle.promise();
        // A call due at 5.0 and a routine waiting until 3.5 give 3.5; a routine with a wait that
        // is neither timed nor a condition pulls the result to minus infinity.
        if (promise.kind == Kind::Seconds)
            consider(promise.until);
        else if (promise.kind != Kind::Condition)
            consider(-std::numeric_limits<double>::infinity());
    }
    return due;
}

void Scheduler::Invoke(Component& owner, std::string method, double dueTime) {
    m_invokes.push_back(
        PendingInvoke{Ref<Component>(owner), std::move(method), dueTime, m_nextOrder++});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view method) {
    std::erase_if(m_invokes, [&](const PendingInvoke& p) {
        return p.owner.Get() == &owner && (method.empty() || p.method == method);
    });
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view method) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(), [&](const PendingInvoke& p) {
        return p.owner.Get() == &owner && (method.empty() || p.method == method);
    });
}

CoroutineHandle Scheduler::Start(Component& owner, Coroutine routine) {
    // From here on the scheduler owns the coroutine frame and has to destroy it.
    Coroutine::Handle h = routine.Release();
    if (!h) return {};
    auto r = std::make_unique<Routine>();
    r->owner = Ref<Component>(owner);
    // Only compared as an address, never followed, so StopAll needs no live reference.
    r->ownerKey = &owner;
    r->handle = h;
    r->id = m_nextId++;
    const CoroutineHandle result{r->id};
    // The routine may start others and make the vector grow; the reference holds because each
    // Routine has its own allocation.
    Routine& ref = *r;
    m_routines.push_back(std::move(r));
    // A routine runs at once up to its first wait, as its caller expects. While it runs, stops
    // are only marked: a running frame must not be destroyed.
    ++m_stepDepth;
    if (!Advance(ref)) ref.stopped = true;
    --m_stepDepth;
    // A Start made from within a step or another routine leaves the cleanup to the outermost
    // level.
    if (m_stepDepth == 0) DropFinished();
    return result;
}

void Scheduler::Stop(CoroutineHandle handle) {
    if (!handle) return;
    for (auto& r : m_routines) {
        if (r->id == handle.id) r->stopped = true;
    }
    if (m_stepDepth == 0) DropFinished();
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& r : m_routines) {
        if (r->ownerKey == &owner) r->stopped = true;
    }
    if (m_stepDepth == 0) DropFinished();
}

bool Scheduler::IsRunning(CoroutineHandle handle) const {
    return std::any_of(m_routines.begin(), m_routines.end(),
                       [&](const auto& r) { return r->id == handle.id && !r->stopped; });
}

bool Scheduler::Advance(Routine& r) {
    r.handle.resume();
    return !r.handle.done();
}

void Scheduler::Step() {
    ++m_stepDepth;
    RunInvokes();
    ResumeRoutines();
    --m_stepDepth;
    DropFinished();
}

void Scheduler::RunInvokes() {
    // The small margin absorbs rounding: at game time 2.0, a call due at 2.0000005 still runs.
    const double now = Time::GameTimeExact() + 1e-6;
    // Calls added while running wait for the next frame; due calls run in the order they
    // fall due, then in the order they were made.
    std::vector<PendingInvoke> due;
    std::vector<PendingInvoke> keep;
    for (auto& p : m_invokes) {
        if (!p.owner) continue;
        (p.due <= now ? due : keep).push_back(std::move(p));
    }
    // Replaced before anything is called, so that an Invoke made by a callee lands in the new
    // list.
    m_invokes = std::move(keep);
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    for (auto& p : due) {
        Component* c = p.owner.Get();
        // An earlier call in this batch may have ended the owner.
        if (!c) continue;
        // Starts as true so that a call that throws is not also logged as one that couldn't be
        // made.
        bool called = true;
        try {
            called = c->CallMethod(p.method);
        } catch (...) {
            // A delayed call is game code like any other callback: the frame goes on.
            Log::CaughtException(c->TypeName() + "." + p.method);
        }
        if (!called) {
            Log::Error("Trying to Invoke method: " + std::string(c->TypeName()) + "." + p.method +
                       " couldn't be called.");
        }
    }
}

void Scheduler::ResumeRoutines() {
    // Routines started during the loop have already run to their first wait, so they are left for
    // the next step. Nothing is removed while the depth is above zero, which keeps the indices
    // valid.
    const std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine& r = *m_routines[i];
        if (r.stopped) continue;
        if (!r.owner) {
            r.stopped = true;
            continue;
        }
        if (!r.handle.promise().Ready()) continue;
        if (!Advance(r)) r.stopped = true;
    }
}

void Scheduler::DropFinished() {
    std::erase_if(m_routines, [](std::unique_ptr<Routine>& r) {
        if (!r->stopped) return false;
        if (r->handle) r->handle.destroy();
        r->handle = {};
        return true;
    });
}

}  // namespace engine
