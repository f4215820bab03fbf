/*
 * Records what a routine waits for and tells when that wait is over. Each co_await stores its kind
 * and data in the promise and suspends; whoever resumes the routine asks Ready first.
 */
#include "engine/core/Coroutine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Coroutine::promise_type::unhandled_exception() noexcept {
    // The routine stops here; the frame goes on.
    Log::CaughtException("Coroutine.resume");
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds wait) {
    kind = WaitKind::Seconds;
    // Stored as an end time: 0.4 s awaited at game time 2.0 ends at 2.4.
    until = Time::GameTimeExact() + static_cast<double>(wait.seconds);
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitUntil wait) {
    kind = WaitKind::Condition;
    condition = std::move(wait.condition);
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
    kind = WaitKind::Frame;
    frame = Time::FrameCount();
    return {};
}

bool Coroutine::promise_type::Ready() const {
    switch (kind) {
        // Holds until the first co_await, so a new routine can start at once.
        case WaitKind::None:
            return true;
        case WaitKind::Frame:
            // Strictly greater: a wait begun in frame 10 is over in frame 11, not later in frame
            // 10.
            return Time::FrameCount() > frame;
        // A small tolerance so that 24 frames of 1/60 s count as 0.4 s.
        case WaitKind::Seconds:
            return Time::GameTimeExact() + 1e-6 >= until;
        case WaitKind::Condition:
            // An empty condition counts as met, since calling an empty std::function would throw.
            return !condition || condition();
    }
    return true;
}

}  // namespace engine
