// What the UI toolkit hands the renderer: triangles in screen pixels (bottom-left origin, y up),
// grouped by texture, in draw order. A null texture means plain white.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct UIVertex {
    Vector3 position{0.0f};
    Color32 color;
    Vector2 uv0{0.0f};
};

struct UIDrawBatch {
    const Texture* texture = nullptr;
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Scissor rectangle in screen pixels; width 0 means none.
    float clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
};

using UIDrawList = std::vector<UIDrawBatch>;

}  // namespace engine
