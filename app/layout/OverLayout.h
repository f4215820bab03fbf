// The result panel. Its banner, hint and buttons sit over the middle of the board, under the
// held body, and the hint takes the banner's place so it never lies on the pile.
#pragma once

#include "app/layout/ScreenPlan.h"
#include "engine/core/Engine.h"
#include "game/ui/OverPanel.h"

namespace app::layout {

class CameraFraming;

class OverPlacement : public engine::Component {
public:
    engine::Ref<engine::GameObject> content;

    void Apply(const ScreenPlan& plan, const CameraFraming& framing);
};

game::OverPanel& MakeOver(engine::Transform* canvas);

}  // namespace app::layout
