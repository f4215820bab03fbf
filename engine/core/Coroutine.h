// Routines that run over several frames, written as C++20 coroutines:
//
//     engine::Coroutine Blink(float every) {
//         while (true) {
//             Toggle();
//             co_await engine::WaitForSeconds{every};
//         }
//     }
//     StartCoroutine(Blink(0.5f));   // on a component; stopped with StopCoroutine
//
// A routine runs at once up to its first wait; the engine resumes it after the frame's Update
// once the wait is over. Stopping a routine destroys it where it waits.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// Waits for this many seconds of game time (scaled; does not pass while time is paused).
struct WaitForSeconds {
    float seconds = 0.0f;
};
// Waits until the condition is true; checked once a frame.
struct WaitUntil {
    std::function<bool()> condition;
};
// Waits for the next frame.
struct NextFrame {};

class Coroutine {
public:
    struct promise_type {
        enum class WaitKind { None, Frame, Seconds, Condition };
        WaitKind kind = WaitKind::None;
        double until = 0.0;
        int frame = 0;
        std::function<bool()> condition;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(WaitUntil wait);
        std::suspend_always await_transform(NextFrame);

        // Whether the current wait is over.
        bool Ready() const;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Coroutine() {
        if (m_handle) m_handle.destroy();
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;

    // Hands the routine's frame over to the scheduler.
    Handle Release() { return std::exchange(m_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(m_handle); }

private:
    explicit Coroutine(Handle h) : m_handle(h) {}
    Handle m_handle;
};

// Names one started routine; empty when no routine was started.
struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
