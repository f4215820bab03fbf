// A small notice near the top of the screen that tells the player something once: it fades
// in, stays a few seconds and fades out, above every panel, and never takes a tap. Notices wait
// their turn. Where they come from is wired by the layout (`source`, asked once a frame), so
// this stays a plain widget that anything can feed.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class Toast : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::CanvasGroup> group;
    std::function<std::vector<std::string>()> source;
    float holdSeconds = 4.0f;  // fully shown
    float fadeSeconds = 0.3f;  // in, and again out

    // Queues `message`; it shows once the notices before it are done.
    void Show(std::string message);
    // The notice on screen, or empty.
    const std::string& Message() const { return m_message; }
    bool IsShowing() const { return !m_message.empty(); }

    void Start() override;
    void Update() override;

private:
    void Advance(float dt);
    void SetAlpha(float alpha);

    std::deque<std::string> m_waiting;
    std::string m_message;
    float m_elapsed = 0.0f;
};

}  // namespace game
