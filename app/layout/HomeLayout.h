// The mode-choice screen.
#pragma once

#include "engine/core/Engine.h"
#include "game/ui/HomePanel.h"

namespace app::layout {

game::HomePanel& MakeHome(engine::Transform* canvas);

}  // namespace app::layout
