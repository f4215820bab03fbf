/*
 * Turns drags on a scroll view into a steering vector. A drag frees the content, the base class
 * moves it, and OnDrag pulls it back inside the circle before reporting. The movement type doubles
 * as state: Unrestricted while dragging, Elastic after a release, and Clamped after Stop, which
 * OnEndDrag takes as the sign to stay silent.
 */
#include "game/ui/ScrollCircle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

using MovementType = engine::ui::ScrollRect::MovementType;

void ScrollCircle::Start() {
    engine::ui::ScrollRect::Start();
    if (const engine::ui::RectTransform* rt = GetRectTransform())
        mRadius = rt->SizeDelta().x * 0.5f;
    if (const engine::Transform* parent = GetTransform().Parent()) pos = parent->Position();
}

void ScrollCircle::OnBeginDrag(engine::ui::PointerEventData& eventData) {
    SetMovementType(MovementType::Unrestricted);
    engine::ui::ScrollRect::OnBeginDrag(eventData);
}

void ScrollCircle::OnDrag(engine::ui::PointerEventData& eventData) {
    engine::ui::ScrollRect::OnDrag(eventData);
    engine::ui::RectTransform* knob = Content();
    if (!knob) return;
    contentPostion = knob->AnchoredPosition();
    // Too long an offset keeps its direction and is cut to the radius: with a radius of 100, (120,
    // 160) has length 200 and becomes (60, 80). The test also keeps a zero vector away from
    // normalize.
    if (glm::length(contentPostion) > mRadius) {
        contentPostion = glm::normalize(contentPostion) * mRadius;
        knob->SetAnchoredPosition(contentPostion);
    }
    ContentPostionCanage.Invoke(contentPostion);
}

void ScrollCircle::OnEndDrag(engine::ui::PointerEventData& eventData) {
    engine::ui::ScrollRect::OnEndDrag(eventData);
    if (GetMovementType() == MovementType::Clamped) return;
    OnPointerExit();
    SetMovementType(MovementType::Elastic);
    // OnPointerExit has already reported zero, so listeners hear it twice per release and must
    // tolerate the repeat.
    ContentPostionCanage.Invoke(engine::Vector2(0.0f));
}

void ScrollCircle::OnPointerExit() {
    if (engine::Transform* parent = GetTransform().Parent()) parent->SetPosition(pos);
    ContentPostionCanage.Invoke(engine::Vector2(0.0f));
}

void ScrollCircle::Stop() {
    ContentPostionCanage.Invoke(engine::Vector2(0.0f));
    OnPointerExit();
    SetMovementType(MovementType::Clamped);
    if (engine::ui::RectTransform* knob = Content())
        knob->SetAnchoredPosition(engine::Vector2(0.0f));
}

void ScrollCircle::ResetType() {
    SetMovementType(MovementType::Elastic);
    SetElasticity(0.0f);
}

}  // namespace game
