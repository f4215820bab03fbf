/*
 * Clicks, submits, the setters and the group's own switching all change the state through Set. It
 * stores the new state, has the group turn the others off, updates the check mark and raises the
 * event last. The group and graphic are looked up through their Ref at each use, and either may be
 * null.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) old->UnregisterToggle(*this);
    m_group = group;
    if (group) {
        group->RegisterToggle(*this);
        if (m_isOn) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    m_graphic = graphic;
    ShowCheck();
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn) return;
    ToggleGroup* group = m_group.Get();
    // The group's last toggle on stays on unless the group allows none.
    if (!on && group && !group->AllowSwitchOff() && group->ActiveToggles().size() <= 1) return;
    // Stored before the group is told, so handlers of the toggles being turned off already see
    // this one on.
    m_isOn = on;
    if (on && group) group->NotifyToggleOn(*this, notify);
    ShowCheck();
    if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowCheck() {
    if (Graphic* check = m_graphic.Get()) {
        Color tint = check->Tint();
        // Only alpha changes, so the graphic keeps its colour.
        tint.a = m_isOn ? 1.0f : 0.0f;
        check->SetTint(tint);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

void Toggle::OnSubmit() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheck();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = m_group.Get()) group->UnregisterToggle(*this);
}

}  // namespace engine::ui
