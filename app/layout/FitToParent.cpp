/*
 * Sets the object's scale, at start and in every late update, from its parent's current size.
 */
#include "app/layout/FitToParent.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace app::layout {

void FitToParent::Fit() {
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    if (!rect || designSize.x <= 0.0f || designSize.y <= 0.0f) return;
    const auto* parent = dynamic_cast<const engine::ui::RectTransform*>(rect->Parent());
    if (!parent) return;
    const engine::Rect room = parent->Rect();
    // A 1200 by 860 parent with the default design size gives min(1, 1.2, 0.5) = 0.5.
    const float scale = std::min({1.0f, room.width / designSize.x, room.height / designSize.y});
    if (scale <= 0.0f) return;
    const engine::Vector3 wanted(scale, scale, 1.0f);
    if (rect->LocalScale() != wanted) rect->SetLocalScale(wanted);
}

}  // namespace app::layout
