// Small helpers the panels use on their wired controls, each of which may be missing.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/GameSounds.h"

namespace game {

// Every panel's button is bound here, so every press is heard the same, before what it does.
inline void Bind(const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
    if (engine::ui::Button* b = button.Get())
        b->onClick.AddListener([action = std::move(action)] {
            GameSounds::Play(Cue::ButtonPress);
            action();
        });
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

inline void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& text) {
    if (engine::ui::Text* label = t.Get()) label->SetText(text);
}

// "X3": a count of props as the panels show it. Built by append: on "X" + std::to_string(n),
// GCC 12 at -O3 warns of an overlapping copy that cannot happen (-Wrestrict, GCC bug 105329).
inline std::string CountText(int count) {
    return std::string("X").append(std::to_string(count));
}

}  // namespace game
