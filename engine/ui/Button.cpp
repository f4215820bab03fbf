/*
 * Raises onClick for a left click or a submit, in both cases only while the button is active,
 * enabled and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnSubmit() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine::ui
