// An on-screen stick: a scroll view whose content (the knob) can be dragged anywhere within a
// circle of radius mRadius around the view's centre. Every drag step reports the knob's offset
// through ContentPostionCanage; a release reports (0, 0), puts the stick's parent back where it
// started and lets the knob spring back to the centre.
//
//     stick.ContentPostionCanage.AddListener([this](engine::Vector2 v) { Steer(v); });
#pragma once

#include <functional>

#include "engine/ui/Event.h"
#include "engine/ui/ScrollRect.h"

namespace game {

class ScrollCircle : public engine::ui::ScrollRect {
public:
    using OnContentPostionCanageEvent = std::function<void(engine::Vector2)>;

    // Raised with the knob's offset on each drag step, and with (0, 0) on release.
    engine::ui::Event<engine::Vector2> ContentPostionCanage;

    // The stick's reach: half the width (size x) of the view's own rectangle, set at start.
    float mRadius = 0.0f;
    // The knob's anchored position after the last drag step, at most mRadius long.
    engine::Vector2 contentPostion{0.0f};
    // The world position of the parent's rectangle when the stick started.
    engine::Vector3 pos{0.0f};

    engine::Vector2 ContentPostion() const { return contentPostion; }
    void SetContentPostion(engine::Vector2 value) { contentPostion = value; }

    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

    // Moves the parent back to `pos` and reports (0, 0).
    void OnPointerExit();
    // Lets go of the stick at once: reports (0, 0) (twice, through OnPointerExit), centres the
    // knob and clamps it; the end of the current drag then reports nothing.
    void Stop();
    // The knob springs back to the centre at once when released.
    void ResetType();
};

}  // namespace game
