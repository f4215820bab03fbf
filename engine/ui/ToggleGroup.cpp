/*
 * Keeps the list of member toggles and holds them to one on by calling Toggle::Set on the others.
 * Set asks the group whether its last toggle may go off, so switching several off raises
 * m_allowSwitchOff for the duration and then restores it. Start settles the initial state once
 * toggles have registered.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& t : m_toggles) {
        if (t && t->IsOn()) on.push_back(t.Get());
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = m_allowSwitchOff;
    m_allowSwitchOff = true;
    // Walks a copy, since Set can run onValueChanged handlers that register or unregister toggles,
    // which would invalidate iteration over m_toggles.
    for (const auto& t : std::vector<Ref<Toggle>>(m_toggles)) {
        if (Toggle* toggle = t.Get()) toggle->Set(false, notify);
    }
    m_allowSwitchOff = allowed;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(m_toggles.begin(), m_toggles.end(), &toggle) == m_toggles.end())
        m_toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Dead references are swept out along with the leaving toggle.
    std::erase_if(m_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    const bool allowed = m_allowSwitchOff;
    // Turning the others off must not be refused for leaving none on: `toggle` is on.
    m_allowSwitchOff = true;
    for (const auto& t : std::vector<Ref<Toggle>>(m_toggles)) {
        Toggle* other = t.Get();
        if (other && other != &toggle) other->Set(false, notify);
    }
    m_allowSwitchOff = allowed;
}

void ToggleGroup::Start() {
    // Dead entries go first, so front() below is a live toggle.
    std::erase_if(m_toggles, [](const Ref<Toggle>& t) { return !t; });
    if (m_allowSwitchOff || AnyTogglesOn() || m_toggles.empty()) return;
    m_toggles.front()->SetIsOn(true);
}

}  // namespace engine::ui
