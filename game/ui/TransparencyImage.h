// An image that draws nothing but still takes pointer hits on its rectangle when it is a raycast
// target: an invisible tap area.
#pragma once

#include "engine/ui/Image.h"

namespace game {

class TransparencyImage : public engine::ui::Image {
public:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;
};

}  // namespace game
