// Base of the controls a pointer works: whether it is interactable (its own switch and every
// canvas group above it), and a colour-tint transition on its target graphic for the states
// normal, highlighted (pointer over it, or the keyboard focus on it), pressed and disabled. The
// target graphic defaults to the graphic on the same object.
//
// The keyboard and controllers reach a control through the event system's focus. A control
// with Navigation::Automatic takes the focus from Tab and the arrow keys (or a d-pad), and Return,
// Space or a controller's A press it. One with Navigation::TabOnly sits among a game's own keys
// (an in-game HUD): only Tab reaches it and only Return presses it, so the arrows, Space and the
// controller stay the game's.
#pragma once

#include <cstdint>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    // Seconds (unscaled) a change of tint takes.
    float fadeDuration = 0.1f;
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
    enum class Navigation { Automatic, TabOnly };

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // Its own switch, and every canvas group above it allows interaction.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    Transition GetTransition() const { return m_transition; }
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);

    Navigation GetNavigation() const { return m_navigation; }
    void SetNavigation(Navigation navigation) { m_navigation = navigation; }
    // Told by the event system when the keyboard focus comes to or leaves this control.
    void SetFocused(bool focused);
    bool IsFocused() const { return m_focused; }

    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return m_pointerInside; }
    bool IsPointerDown() const { return m_pointerDown; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    Selectable() = default;
    // Sets the target's tint for the current state; at once, or fading over fadeDuration.
    void EvaluateAndTransition(bool instant);

private:
    Color StateColor(SelectionState state) const;
    void AdvanceFade(float dt);

    bool m_interactable = true;
    mutable std::uint64_t m_groupsVersion = 0;
    mutable std::uint64_t m_worldVersion = 0;
    mutable bool m_groupsAllow = true;
    Ref<Graphic> m_targetGraphic;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    Navigation m_navigation = Navigation::Automatic;
    bool m_focused = false;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    SelectionState m_shownState = SelectionState::Normal;
    bool m_stateShown = false;
    Color m_fadeFrom = Color::White();
    Color m_fadeTo = Color::White();
    float m_fadeElapsed = 0.0f;
    float m_fadeLength = 0.0f;
};

}  // namespace engine::ui
