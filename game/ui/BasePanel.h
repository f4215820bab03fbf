// The base of every panel. A panel is shown and hidden only through the canvas group of its own
// node, so a hidden panel keeps running and keeps its state.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class BasePanel : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> group;

    void Awake() override;
    virtual void Close();
    virtual void Show();
    // Whether the panel is on screen (its group's alpha is 1).
    bool IsShown() const;
    // Ours: the button that answers the panel "no" or closes it, which the back key (Escape, a
    // controller's B) presses while the panel is open; null for panels the back key leaves alone.
    virtual engine::ui::Button* BackButton() { return nullptr; }

    // The panels' one question to the advert service (the SDK's ads facade): runs `trueAction`
    // when the placement has an advert ready, `falseAction` otherwise; an empty action is
    // skipped. The desktop library has no adverts, so the answer there is always "not ready".
    static void IsAdReady(const std::string& adName, const std::function<void()>& trueAction,
                          const std::function<void()>& falseAction);
};

}  // namespace game
