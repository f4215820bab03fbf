// The base of every panel. A panel is shown and hidden only through the canvas group of its own
// node, so a hidden panel keeps running and keeps its state.
#pragma once

#include "engine/core/Engine.h"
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
};

}  // namespace game
