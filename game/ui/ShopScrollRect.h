// The shop's two-page scroller, beside the toolkit's scroll view on the same node: while the
// player is not dragging, the view glides to the target page (a per-frame interpolation); a
// drag that ends snaps the target to the nearer page, and the page toggles move it too.
#pragma once

#include <array>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

namespace game {

class ShopScrollRect : public engine::Component,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IEndDragHandler {
public:
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    // How fast the view glides: the share of the way covered per frame is this times the
    // frame's seconds.
    float smoothing = 4.0f;
    // The normalized horizontal positions of the ball page and the skin page.
    std::array<float, 2> pageArray{0.0f, 1.0f};
    std::array<engine::Ref<engine::ui::Toggle>, 2> toggleArray;
    float targetHorizontalPosition = 0.0f;
    bool isDraging = false;
    // Runs whenever the target page changes.
    std::function<void()> changeAction;

    void Start() override;
    void Update() override;
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

    void MoveToPage1(bool isOn);
    void MoveToPage2(bool isOn);
    void OpenToggle(int index);
    void AddAction(std::function<void()> action) { changeAction = std::move(action); }
    bool IsMaxLeft() const { return targetHorizontalPosition == 0.0f; }
    bool IsMaxRight() const { return targetHorizontalPosition == 1.0f; }

private:
    void MoveToPage(int index);
};

}  // namespace game
