// The back-key dialog.
#pragma once

#include "engine/core/Engine.h"
#include "game/ui/ExitPanel.h"

namespace app::layout {

game::ExitPanel& MakeExit(engine::Transform* canvas);

}  // namespace app::layout
