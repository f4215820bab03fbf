// The overlay in front of a ball-mode game: play, the lucky dial and the shop.
#pragma once

#include "engine/core/Engine.h"
#include "game/ui/StartPanel.h"

namespace app::layout {

game::StartPanel& MakeStart(engine::Transform* canvas);

}  // namespace app::layout
