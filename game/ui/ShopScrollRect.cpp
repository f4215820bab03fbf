/*
 * Snaps a horizontal scroll view to pages. A finished drag picks the nearest entry of pageArray as
 * the target, and Update glides there whenever no drag is active. The target can also be set by
 * page number, and changeAction runs each time it is chosen.
 */
#include "game/ui/ShopScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace game {

void ShopScrollRect::Start() {
    scrollRect = GetComponent<engine::ui::ScrollRect>();
}

void ShopScrollRect::Update() {
    engine::ui::ScrollRect* view = scrollRect.Get();
    if (isDraging || !view) return;
    // The cap stops a long frame from overshooting: with smoothing 4, a 0.1 s frame covers 0.4 of
    // the remaining distance, and anything from 0.25 s on lands on the target.
    const float t = std::clamp(engine::Time::DeltaTime() * smoothing, 0.0f, 1.0f);
    const float now = view->HorizontalNormalizedPosition();
    view->SetHorizontalNormalizedPosition(std::lerp(now, targetHorizontalPosition, t));
}

void ShopScrollRect::OnBeginDrag(engine::ui::PointerEventData& /*eventData*/) {
    isDraging = true;
}

void ShopScrollRect::OnEndDrag(engine::ui::PointerEventData& /*eventData*/) {
    isDraging = false;
    engine::ui::ScrollRect* view = scrollRect.Get();
    const float at = view ? view->HorizontalNormalizedPosition() : targetHorizontalPosition;
    // Strictly nearer only: on a tie the earlier page wins.
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(pageArray.size()); ++i) {
        // With pages at 0 and 1, letting go at 0.6 picks the second page, while 0.5 stays on the
        // first.
        if (std::fabs(pageArray[i] - at) < std::fabs(pageArray[nearest] - at)) nearest = i;
    }
    targetHorizontalPosition = pageArray[nearest];
    // The target is set and reported before the toggle is touched, so the page settles even if
    // that toggle is missing.
    if (changeAction) changeAction();
    OpenToggle(nearest);
}

void ShopScrollRect::MoveToPage1(bool isOn) {
    // A toggle being switched off is ignored; only the one switched on moves the view.
    if (isOn) MoveToPage(0);
}

void ShopScrollRect::MoveToPage2(bool isOn) {
    if (isOn) MoveToPage(1);
}

void ShopScrollRect::MoveToPage(int index) {
    // The index is used as given and must lie within pageArray.
    targetHorizontalPosition = pageArray[index];
    if (changeAction) changeAction();
}

void ShopScrollRect::OpenToggle(int index) {
    if (engine::ui::Toggle* t = toggleArray[index].Get()) t->SetIsOn(true);
}

}  // namespace game
