// The daily board's panel on the dialogs' canvas.
#pragma once

#include "engine/core/Engine.h"
#include "game/ui/DailyPanel.h"

namespace app::layout {

game::DailyPanel& MakeDaily(engine::Transform* canvas);

}  // namespace app::layout
