// The first-play hint on the HUD: a small card of a few lines, sized to its words and put where
// it is read without hiding the play. Over a board mode's board it hangs under the body waiting
// at the spawn point; in a landscape window it sits in the column beside the board, under the
// score; in the classic mode it goes under the tiles (or, in a landscape window, in the empty
// column on the right).
#pragma once

#include <string>

#include "app/layout/ScreenPlan.h"
#include "engine/core/Engine.h"
#include "game/ui/FirstPlayHint.h"

namespace app::layout {

class CameraFraming;
class ScreenLayout;

class HintPlacement : public engine::Component {
public:
    engine::Ref<game::FirstPlayHint> hint;
    engine::Ref<ScreenLayout> layout;
    engine::Ref<CameraFraming> framing;

    // Sizes the card to its words and places it for `plan`.
    void Apply(const ScreenPlan& plan, const CameraFraming& framing);
    // Lays the card out again when its words or the screen's plan changed.
    void LateUpdate() override;

private:
    // What the card was laid out for: its words, the plan (the screen, the board's frame and
    // the HUD's scale, which change together with the window and the mode) and the projection.
    std::string m_laidOutText;
    ScreenRect m_laidOutBoard{{-1.0f, -1.0f}, {-1.0f, -1.0f}};
    float m_laidOutScale = -1.0f;
    bool m_laidOutClassic = false;
};

// The hint's card, a child of the HUD's panel so that it is shown and hidden with the HUD.
game::FirstPlayHint& MakeHint(engine::Transform* hud);

}  // namespace app::layout
