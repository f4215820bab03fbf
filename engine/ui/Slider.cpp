/*
 * Turns pointer positions, key steps and direct calls into one whole number kept within a range.
 * Press, drag, submit and adjust all end in SetValue, so Set alone clamps, stores, redraws and
 * notifies. ShowValue places the fill and handle from Fraction, while ValueAt runs the other way,
 * from screen point to value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

// std::clamp needs its low bound first, so swapped ends are put in order: SetRange(100, 0) gives 0
// to 100. A value outside the new range moves to the nearest end without onValueChanged.
void Slider::SetRange(int least, int greatest) {
    m_least = std::min(least, greatest);
    m_greatest = std::max(least, greatest);
    Set(m_value, false);
}

void Slider::SetFillRect(RectTransform* fill) {
    m_fill = fill;
    ShowValue();
}

void Slider::SetHandleRect(RectTransform* handle) {
    m_handle = handle;
    ShowValue();
}

float Slider::Fraction() const {
    // A range of one value would divide zero by zero.
    if (m_greatest == m_least) return 0.0f;
    return static_cast<float>(m_value - m_least) / static_cast<float>(m_greatest - m_least);
}

void Slider::Set(int value, bool notify) {
    const int clamped = std::clamp(value, m_least, m_greatest);
    const bool changed = clamped != m_value;
    m_value = clamped;
    // Redrawn even when the value stays, since SetRange may have changed its fraction.
    ShowValue();
    if (changed && notify) onValueChanged.Invoke(m_value);
}

void Slider::ShowValue() {
    const float f = Fraction();
    if (RectTransform* fill = m_fill.Get()) {
        fill->SetAnchors({0.0f, 0.0f}, {f, 1.0f});
        fill->SetOffsetMin({0.0f, 0.0f});
        fill->SetOffsetMax({0.0f, 0.0f});
    }
    if (RectTransform* handle = m_handle.Get()) {
        handle->SetAnchors({f, 0.5f}, {f, 0.5f});
        handle->SetAnchoredPosition({0.0f, 0.0f});
    }
}

int Slider::ValueAt(Vector2 screenPoint) const {
    const RectTransform* track = GetRectTransform();
    Vector2 local{0.0f};
    if (!track || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, screenPoint,
                                                                            nullptr, local))
        return m_value;
    const Rect r = track->Rect();
    if (r.width <= 0.0f) return m_value;
    // The rectangle's left edge need not be at local zero, so r.x is taken off. With a range of 0
    // to 10, a point 47 units into a 200-unit track gives 0.235, and so 2.
    const float f = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
    return m_least + static_cast<int>(std::lround(f * static_cast<float>(m_greatest - m_least)));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() ||
        !IsInteractable())
        return;
    SetValue(ValueAt(eventData.position));
}

// The value follows the pointer from the press on, not from past the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() ||
        !IsInteractable())
        return;
    SetValue(ValueAt(eventData.position));
}

void Slider::OnSubmit() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // With 0 to 100 and a step of 30, 90 goes to 100 and the next press to 0.
    SetValue(m_value >= m_greatest ? m_least : std::min(m_greatest, m_value + m_step));
}

void Slider::OnAdjust(int direction) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetValue(m_value + (direction < 0 ? -m_step : m_step));
}

}  // namespace engine::ui
