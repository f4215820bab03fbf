// The settings panel: the vibration and sound switches, the aim switch, the button that brings
// the first-play hints back, the button to the Colour Cubes settings, the UI scale, reduced
// motion, and the back button; the rows scroll.
#pragma once

#include "engine/core/Engine.h"
#include "game/ui/ColourPanel.h"
#include "game/ui/SetPanel.h"

namespace app::layout {

game::SetPanel& MakeSet(engine::Transform* canvas);
// The Colour Cubes settings: the colour vision, the symbols switch and the first ten levels.
game::ColourPanel& MakeColour(engine::Transform* canvas);

}  // namespace app::layout
