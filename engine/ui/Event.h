// A list of callbacks raised together, like a button's onClick. Listeners are called in the
// order they were added; one added or removed while the event runs takes effect from the next
// call.
//
//     button.onClick.AddListener([this] { StartGame(); });
//     const auto token = slider.onValueChanged.AddListener([](float v) { ... });
//     slider.onValueChanged.RemoveListener(token);
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token AddListener(Listener listener) {
        const Token token = m_nextToken++;
        m_listeners.emplace_back(token, std::move(listener));
        return token;
    }
    // False when no listener has that token (already removed, or never added here).
    bool RemoveListener(Token token) {
        return std::erase_if(m_listeners, [token](const auto& l) { return l.first == token; }) > 0;
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(m_listeners.size()); }

    void Invoke(Args... args) const {
        // A snapshot: listeners may add or remove listeners (or destroy the owner's peers).
        const auto snapshot = m_listeners;
        for (const auto& [token, listener] : snapshot) {
            if (listener) listener(args...);
        }
    }

private:
    std::vector<std::pair<Token, Listener>> m_listeners;
    Token m_nextToken = 1;
};

}  // namespace engine::ui
