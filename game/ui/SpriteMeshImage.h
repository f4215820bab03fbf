// An image drawn with its sprite's own tight mesh (which leaves out the transparent margins)
// instead of a quad, scaled to the rectangle the standard image would fill. Without a sprite it
// is the standard image.
#pragma once

#include "engine/ui/Image.h"

namespace game {

class SpriteMeshImage : public engine::ui::Image {
public:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;
};

}  // namespace game
