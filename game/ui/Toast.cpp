/*
 * Each frame moves messages from `source` into a queue and steps one notice at a time through a
 * fade whose alpha follows from its elapsed time.
 */
#include "game/ui/Toast.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

void Toast::Show(std::string message) {
    if (message.empty()) return;
    m_waiting.push_back(std::move(message));
}

void Toast::Start() {
    SetAlpha(0.0f);
}

void Toast::Update() {
    if (source)
        for (std::string& m : source())
            Show(std::move(m));
    // Real time: a paused board (or a slowed one) must not hold a notice on screen.
    Advance(engine::Time::UnscaledDeltaTime());
}

void Toast::Advance(float dt) {
    // An empty m_message marks the slot as free, which is why Show drops empty strings.
    if (m_message.empty()) {
        if (m_waiting.empty()) return;
        m_message = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_elapsed = 0.0f;
        if (auto* t = text.Get()) t->SetText(m_message);
    } else {
        m_elapsed += dt;
    }
    const float total = holdSeconds + 2.0f * fadeSeconds;
    if (m_elapsed >= total) {
        m_message.clear();
        SetAlpha(0.0f);
        return;
    }
    // With the defaults the total is 4.6 s: alpha is 0.5 at 0.15 s and at 4.45 s, and clamped to 1
    // between.
    const float in = fadeSeconds > 0.0f ? m_elapsed / fadeSeconds : 1.0f;
    const float out = fadeSeconds > 0.0f ? (total - m_elapsed) / fadeSeconds : 1.0f;
    SetAlpha(std::clamp(std::min(in, out), 0.0f, 1.0f));
}

void Toast::SetAlpha(float alpha) {
    if (auto* g = group.Get()) g->SetAlpha(alpha);
}

}  // namespace game
