/*
 * Relays pointer events from a touch area to a stick and tracks whether a press is under way.
 * OnPointerDown opens the press; it ends either with OnEndDrag or, when Update sees the finger or
 * mouse button lift, with Release. While isTrace is set, presses and drags are ignored, but Update
 * still finishes a press already begun.
 */
#include "game/ui/ScrollPos.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

namespace game {

void ScrollPos::Awake() {
    group = &GetGameObject().AddComponent<engine::ui::CanvasGroup>();
}

void ScrollPos::Open() {
    engine::ui::CanvasGroup* g = group.Get();
    if (g && !g->BlocksRaycasts()) g->SetBlocksRaycasts(true);
}

void ScrollPos::Close() {
    engine::ui::CanvasGroup* g = group.Get();
    if (g && g->BlocksRaycasts()) g->SetBlocksRaycasts(false);
}

void ScrollPos::OnPointerDown(engine::ui::PointerEventData& /*eventData*/) {
    // A second finger landing during a press does not run DownAction again.
    if (isPointer || isTrace) return;
    if (DownAction) DownAction();
    isPointer = true;
}

void ScrollPos::OnBeginDrag(engine::ui::PointerEventData& eventData) {
    if (isTrace) return;
    if (ScrollCircle* stick = scrollCircle.Get()) stick->OnBeginDrag(eventData);
}

void ScrollPos::OnDrag(engine::ui::PointerEventData& eventData) {
    if (isTrace) return;
    if (ScrollCircle* stick = scrollCircle.Get()) stick->OnDrag(eventData);
}

void ScrollPos::OnEndDrag(engine::ui::PointerEventData& eventData) {
    if (isTrace) return;
    if (ScrollCircle* stick = scrollCircle.Get()) stick->OnEndDrag(eventData);
    isPointer = false;
}

// The touch at index `count`; with fewer fingers down than that, the last one, so a lone finger
// is read as touch 0.
int ScrollPos::WatchedTouch() const {
    // Needs at least one touch, since clamp requires its upper bound not to be below the lower;
    // Update checks this first. With count 1, one finger gives index 0 and two give index 1.
    return std::clamp(count, 0, engine::Input::TouchCount() - 1);
}

void ScrollPos::Update() {
    if (!isPointer) return;
    if (engine::Input::TouchCount() > 0) {
        const engine::TouchPhase phase = engine::Input::GetTouch(WatchedTouch()).phase;
        if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) Release();
    } else if (engine::Input::GetMouseButtonUp()) {
        Release();
    }
}

void ScrollPos::Release() {
    if (ScrollCircle* stick = scrollCircle.Get()) stick->OnPointerExit();
    isPointer = false;
}

}  // namespace game
