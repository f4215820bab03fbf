// A headless backend (fixed 1/60 s, no window) whose window focus and input the test scripts,
// poll by poll: the way a player switching to another window and back reaches the engine.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Backend.h"

namespace testsupport {

// What the next polls report, kept by the test while the engine owns the backend.
struct FocusScript {
    // This many of the coming polls find the window without focus.
    int unfocusedPolls = 0;
    // The events each coming poll delivers, one entry a poll.
    std::deque<std::vector<engine::InputEvent>> events;
    int polls = 0;
    int waits = 0;
};

class FocusBackend final : public engine::Backend {
public:
    explicit FocusBackend(std::shared_ptr<FocusScript> script) : m_script(std::move(script)) {}
    const char* Name() const override { return "focus"; }
    void PollEvents(std::vector<engine::InputEvent>& events) override {
        ++m_script->polls;
        m_focused = m_script->unfocusedPolls <= 0;
        if (!m_focused) --m_script->unfocusedPolls;
        if (m_script->events.empty()) return;
        const auto& next = m_script->events.front();
        events.insert(events.end(), next.begin(), next.end());
        m_script->events.pop_front();
    }
    bool CloseRequested() const override { return false; }
    int Width() const override { return 540; }
    int Height() const override { return 960; }
    bool FixedTimestep() const override { return true; }
    double Seconds() override { return 0.0; }
    void Vibrate() override {}
    bool IsHeadless() const override { return true; }
    bool HasFocus() const override { return m_focused; }
    void WaitEvents(double /*seconds*/) override { ++m_script->waits; }

private:
    std::shared_ptr<FocusScript> m_script;
    bool m_focused = true;
};

}  // namespace testsupport
