/*
 * Turns the pointer, focus and interactable flags into one of four states and tints the target
 * graphic to match. Setters and event handlers store their change and call EvaluateAndTransition,
 * which compares the current state with the one last shown and, if they differ, sets up a fade.
 * Update evaluates again each frame and then moves the fade on through AdvanceFade. Clearing
 * m_stateShown makes the next evaluation apply its colour even when the state is the same.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

void Selectable::SetInteractable(bool interactable) {
    if (interactable == m_interactable) return;
    m_interactable = interactable;
    // A press does not outlive the switch, so turning the control back on cannot show it as
    // Pressed.
    if (!interactable) m_pointerDown = false;
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    if (!m_interactable) return false;
    // Asked every frame by each control; the groups above only change with the tree, and the
    // tree only when the world's structure does.
    const World& world = GetGameObject().GetWorld();
    if (world.StructureVersion() == m_worldVersion) return m_groupsAllow;
    m_worldVersion = world.StructureVersion();
    const std::uint64_t version = world.TreeVersion(GetGameObject());
    // A structure change elsewhere in the world gets this far but leaves this tree's version
    // alone, so the search for groups is skipped.
    if (version != m_groupsVersion) {
        m_groupsAllow = CanvasGroup::AllowsInteraction(GetGameObject());
        m_groupsVersion = version;
    }
    return m_groupsAllow;
}

void Selectable::SetFocused(bool focused) {
    if (focused == m_focused) return;
    m_focused = focused;
    EvaluateAndTransition(false);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_targetGraphic = graphic;
    // The state is probably the same as before, and without this the early return would leave the
    // new graphic untinted.
    m_stateShown = false;
    EvaluateAndTransition(true);
}

void Selectable::SetTransition(Transition transition) {
    m_transition = transition;
    m_stateShown = false;
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_colors = colors;
    m_stateShown = false;
    EvaluateAndTransition(true);
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    // The order is the priority: disabled hides a press, and a press hides the highlight.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown) return SelectionState::Pressed;
    if (m_pointerInside || m_focused) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::StateColor(SelectionState state) const {
    Color c = m_colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            c = m_colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = m_colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = m_colors.disabledColor;
            break;
    }
    const float k = m_colors.colorMultiplier;
    // The multiplier scales alpha too, and nothing is clamped here: an alpha of 0.5 with a
    // multiplier of 2 becomes 1.
    return Color{c.r * k, c.g * k, c.b * k, c.a * k};
}

void Selectable::EvaluateAndTransition(bool instant) {
    const SelectionState state = CurrentSelectionState();
    if (m_stateShown && state == m_shownState) return;
    m_shownState = state;
    m_stateShown = true;
    Graphic* target = m_targetGraphic.Get();
    if (!target || m_transition != Transition::ColorTint) return;
    // Starting from the tint as it is now lets a change in the middle of a fade carry on without a
    // jump.
    m_fadeFrom = target->Tint();
    m_fadeTo = StateColor(state);
    m_fadeElapsed = 0.0f;
    m_fadeLength = instant ? 0.0f : m_colors.fadeDuration;
    // With a zero length this step sets the final colour at once; otherwise it leaves the starting
    // tint in place until Update runs.
    AdvanceFade(0.0f);
}

void Selectable::AdvanceFade(float dt) {
    Graphic* target = m_targetGraphic.Get();
    if (!target || m_transition != Transition::ColorTint) return;
    // A finished fade rests only while the target still has the final tint; if other code changes
    // it, the next call puts it back. Midway, 0.05 s into a 0.1 s fade gives t = 0.5.
    if (m_fadeElapsed >= m_fadeLength && target->Tint() == m_fadeTo) return;
    m_fadeElapsed += dt;
    const float t = m_fadeLength <= 0.0f ? 1.0f : std::min(1.0f, m_fadeElapsed / m_fadeLength);
    target->SetTint(Lerp(m_fadeFrom, m_fadeTo, t));
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    m_pointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Unlike a press, a release is taken even when the control is not interactable, so
    // m_pointerDown cannot stay set.
    if (eventData.button != PointerEventData::InputButton::Left) return;
    m_pointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/) {
    m_pointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/) {
    m_pointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::Awake() {
    // A graphic assigned before Awake is kept.
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    m_stateShown = false;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    m_pointerDown = false;
    m_focused = false;
    m_pointerInside = false;
    m_stateShown = false;
    // A disabled control shows its graphic untinted, as it would be without the control.
    if (Graphic* target = m_targetGraphic.Get()) target->SetTint(Color::White());
}

void Selectable::Update() {
    // Canvas groups above may have changed whether this control is interactable.
    EvaluateAndTransition(false);
    // Runs after the evaluation so that a fade begun this frame also advances this frame.
    AdvanceFade(Time::UnscaledDeltaTime());
}

}  // namespace engine::ui
