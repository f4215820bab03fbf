// Turns every active canvas into what the renderer draws: triangles in screen pixels, grouped by
// texture, in draw order. Canvases go in ascending sortingOrder and graphics in hierarchy order;
// each graphic's kept mesh is moved to the screen by its world matrix, its canvas-group alpha
// and tint are multiplied into the vertex colours, and consecutive graphics with the same texture
// (and clip) share one batch. Meshes are rebuilt only where marked dirty.
#pragma once

#include "engine/render/UIDrawList.h"

namespace engine::ui {

class DrawListBuilder {
public:
    static UIDrawList Build();
};

// The renderer's entry point: the draw list of this frame.
inline UIDrawList BuildDrawList() {
    return DrawListBuilder::Build();
}

}  // namespace engine::ui
