// A control that raises onClick when a press and release land on it while it is interactable,
// or when the keyboard or a controller presses it while it has the focus.
//
//     auto& button = go.AddComponent<engine::ui::Button>();
//     button.onClick.AddListener([this] { OpenShop(); });
#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override;
};

}  // namespace engine::ui
