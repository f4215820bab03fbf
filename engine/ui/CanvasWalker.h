// Walks a canvas's tree in draw order (depth first, children in sibling order), carrying what the
// tree above each graphic says about it: its world matrix, the combined canvas-group alpha and
// raycast switch, and the clip rectangle of the masks above it.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine::ui {

class Canvas;
class Graphic;

struct WalkState {
    Matrix4 world{1.0f};
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    // Screen-space clip rectangle, when `clipped`.
    bool clipped = false;
    engine::Rect clip;
};

class CanvasWalker {
public:
    using Visit = std::function<void(Graphic&, const WalkState&)>;
    // Visits every enabled graphic on an active object. With `skipInvisible`, subtrees whose
    // groups make them fully transparent, or that are clipped away, are not entered (drawing
    // has nothing to do there; hit tests must still look).
    static void Walk(Canvas& canvas, bool skipInvisible, const Visit& visit);
};

}  // namespace engine::ui
