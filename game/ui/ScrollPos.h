// A pad that drives a ScrollCircle: it catches the finger anywhere on itself, forwards the drag
// to the stick, runs DownAction on the first press, and notices the finger lifting even when no
// end of drag arrives (a tap without a drag). Its canvas group switches it on and off for
// pointer hits without changing how it looks.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "game/ui/ScrollCircle.h"

namespace game {

class ScrollPos : public engine::Component,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IBeginDragHandler,
                  public engine::ui::IDragHandler,
                  public engine::ui::IEndDragHandler {
public:
    // The stick this pad drives (wired in the layout).
    engine::Ref<ScrollCircle> scrollCircle;
    // Index of the touch watched for the release.
    int count = 1;
    // Run on the first press.
    std::function<void()> DownAction;
    // A press is in progress.
    bool isPointer = false;
    // Forwarding is switched off.
    bool isTrace = false;
    // Added to the pad's own node when it is created.
    engine::Ref<engine::ui::CanvasGroup> group;

    void Open();
    void Close();
    void SetIsTrace(bool value) { isTrace = value; }

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

    void Awake() override;
    void Update() override;

private:
    int WatchedTouch() const;
    void Release();
};

}  // namespace game
