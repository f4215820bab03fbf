/*
 * Empties the mesh without calling the base, so no quad exists.
 */
#include "game/ui/TransparencyImage.h"

#include "engine/ui/VertexHelper.h"

namespace game {

void TransparencyImage::OnPopulateMesh(engine::ui::VertexHelper& vh) {
    vh.Clear();
}

}  // namespace game
