// The announcement of a granted prop pack.
#pragma once

#include "engine/core/Engine.h"
#include "game/ui/AwardPanel.h"

namespace app::layout {

game::AwardPanel& MakeAward(engine::Transform* canvas);

}  // namespace app::layout
