// Lays the screens out for the window's current shape: plans the screen, frames the board into
// its rectangle, scales the two canvases (the HUD's and the dialogs') and places the HUD and the
// result panel, at the player's UI scale. Runs after the game's own per-frame work, so a resize or
// a mode start (which switches the camera's projection) is laid out before the frame is drawn.
#pragma once

#include <vector>
#include "app/layout/CameraFraming.h"
#include "app/layout/HudLayout.h"
#include "app/layout/OverLayout.h"
#include "app/layout/ScreenPlan.h"
#include "engine/core/Engine.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace app::layout {

class ScreenLayout : public engine::Component {
public:
    engine::Ref<CameraFraming> framing;
    engine::Ref<engine::ui::Canvas> hudCanvas;
    engine::Ref<engine::ui::Canvas> dialogCanvas;
    engine::Ref<HudPlacement> hud;
    engine::Ref<OverPlacement> over;
    // The dialogs' boxes that grow with the UI scale, each about its own centre.
    std::vector<engine::Ref<engine::ui::RectTransform>> dialogBoxes;

    const ScreenPlan& Plan() const { return m_plan; }
    // Plans and lays out now (the first frame, and tests after a resize).
    void Refresh();

    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    void GrowDialogs(int percent);
    ScreenPlan m_plan;
    engine::Vector2 m_laidOutFor{-1.0f};
    bool m_laidOutClassic = false;
    int m_laidOutPercent = 0;
};

}  // namespace app::layout
