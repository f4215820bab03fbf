// The lucky dial: the wheel, its pointer, the spin and close buttons, the gold counter, and the
// template of the flying prize icon ("Prefabs/UI/DialItem").
#pragma once

#include "engine/core/Engine.h"
#include "game/ui/DialPanel.h"

namespace app::layout {

game::DialPanel& MakeDial(engine::Transform* canvas);
void RegisterDialItem();

}  // namespace app::layout
