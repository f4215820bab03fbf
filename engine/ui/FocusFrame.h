// The visible keyboard focus: a frame drawn around the control that has the focus while the
// player is at the keys, gently pulsing so the eye finds it. Put it last on the topmost canvas
// (it is drawn over everything and takes no pointer hits):
//
//     auto& go = world.CreateGameObject("FocusFrame", &canvasRoot,
//     std::make_unique<RectTransform>());
//     go.AddComponent<engine::ui::FocusFrame>().Build(engine::Color{1, 0.8f, 0, 1});
#pragma once

#include <array>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class FocusFrame : public UIBehaviour {
public:
    // Thickness of the frame's sides and its gap around the control, in the canvas's units.
    float thickness = 10.0f;
    float margin = 8.0f;

    // Makes the frame's four sides in `color`.
    void Build(Color color);
    // The control the frame is drawn around this frame, or null when it is hidden.
    const Selectable* Framed() const { return m_framed.Get(); }

    void LateUpdate() override;

private:
    void FitAround(const Selectable& control);

    Ref<CanvasGroup> m_group;
    std::array<Ref<Image>, 4> m_sides;
    Ref<Selectable> m_framed;
    std::array<Vector3, 4> m_fittedCorners{};
    bool m_fitted = false;
};

}  // namespace engine::ui
