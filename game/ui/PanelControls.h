// Small helpers the panels use on their wired controls, each of which may be missing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/sdk/QoAds.h"

namespace game {

inline void Bind(const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
    if (engine::ui::Button* b = button.Get()) b->onClick.AddListener(std::move(action));
}

// Activates or deactivates the node of a control (or the node itself).
template <class T>
void SetActive(const engine::Ref<T>& c, bool active) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        if (T* go = c.Get()) go->SetActive(active);
    } else {
        if (T* t = c.Get()) t->GetGameObject().SetActive(active);
    }
}

inline void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable) {
    if (engine::ui::Button* b = button.Get()) b->SetInteractable(interactable);
}

// The panels' advert question: runs `trueAction` when the placement has an advert ready,
// `falseAction` otherwise, and nothing when the chosen action is absent.
inline void IsAdReady(std::string_view adName, const std::function<void()>& trueAction,
                      const std::function<void()>& falseAction) {
    const std::function<void()>& chosen = vexo::QoAds::isAdReady(adName) ? trueAction : falseAction;
    if (chosen) chosen();
}

inline void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& text) {
    if (engine::ui::Text* label = t.Get()) label->SetText(text);
}

}  // namespace game
