// Keeps at most one of its toggles on: turning one on turns the others off. Unless switching
// off is allowed, the last toggle on cannot be turned off by a click.
#pragma once

#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public UIBehaviour {
public:
    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    // Toggle::SetGroup calls these.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // `toggle` has just turned on: every other one turns off.
    void NotifyToggleOn(Toggle& toggle, bool notify);

    // A group that must keep one on starts with its first toggle on if none is.
    void Start() override;

private:
    std::vector<Ref<Toggle>> m_toggles;
    bool m_allowSwitchOff = false;
};

}  // namespace engine::ui
