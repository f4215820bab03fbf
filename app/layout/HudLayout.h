// The in-game HUD: its controls, and where they go for a screen plan (around the board's
// frame, never over it or over one another).
#pragma once

#include "app/layout/ScreenPlan.h"
#include "engine/core/Engine.h"
#include "game/ui/GamePanel.h"

namespace app::layout {

// The HUD's movable groups, placed by Apply for each screen plan.
class HudPlacement : public engine::Component {
public:
    engine::Ref<engine::GameObject> scorePanel;
    engine::Ref<engine::GameObject> progress;
    engine::Ref<engine::GameObject> goldCounter;
    engine::Ref<engine::GameObject> next;
    engine::Ref<game::GamePanel> hud;

    void Apply(const ScreenPlan& plan);

private:
    void PlaceCompactPortrait(game::GamePanel& h, const ScreenPlan& plan);
};

game::GamePanel& MakeHud(engine::Transform* canvas);

}  // namespace app::layout
