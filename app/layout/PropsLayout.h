// The prop-pack panel: a 2 × 2 grid of pack cells, the selection frame and the notice that
// packs cannot be bought in this version.
#pragma once

#include "engine/core/Engine.h"
#include "game/ui/PropsPanel.h"

namespace app::layout {

game::PropsPanel& MakeProps(engine::Transform* canvas);

}  // namespace app::layout
