// A horizontal control for a whole number between a least and a greatest value: a press on its
// track puts the value where the pointer is and a drag moves it; the fill grows from the left
// edge to the value and the handle sits on it. onValueChanged(value) is raised on every change.
//
//     auto& slider = track.AddComponent<engine::ui::Slider>();
//     slider.SetRange(0, 100);
//     slider.SetFillRect(&fill.GetRectTransform());
//     slider.onValueChanged.AddListener([](int v) { ... });
#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable,
               public IInitializePotentialDragHandler,
               public IDragHandler,
               public ISubmitHandler,
               public IAdjustHandler {
public:
    Event<int> onValueChanged;

    int Value() const { return m_value; }
    void SetValue(int value) { Set(value, true); }
    // For restoring a stored value: no onValueChanged.
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void SetRange(int least, int greatest);
    int Least() const { return m_least; }
    int Greatest() const { return m_greatest; }
    // Left and Right step the value by this much within the range; the keyboard's press steps
    // it up, starting again from the least value past the greatest (a slider reached with Tab
    // alone can still be set).
    void SetStep(int step) { m_step = step; }

    // Stretched from the track's left edge to the value.
    void SetFillRect(RectTransform* fill);
    // Centred on the value.
    void SetHandleRect(RectTransform* handle);
    // The value at a point on the screen (clamped to the range); the track's own rectangle.
    int ValueAt(Vector2 screenPoint) const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnSubmit() override;
    void OnAdjust(int direction) override;

private:
    void Set(int value, bool notify);
    void ShowValue();
    float Fraction() const;

    int m_least = 0;
    int m_greatest = 100;
    int m_value = 0;
    int m_step = 10;
    Ref<RectTransform> m_fill;
    Ref<RectTransform> m_handle;
};

}  // namespace engine::ui
