// Finds the graphics under a screen point, topmost first: canvases with a higher sortingOrder
// (or drawn later) first, then within a canvas the graphic drawn last. A graphic counts when it
// is a raycast target on an active object, its canvas groups block raycasts, the point is inside
// its rectangle and any masks above it, and its IsRaycastLocationValid agrees.
#pragma once

#include <vector>

#include "engine/ui/RaycastResult.h"

namespace engine::ui {

class GraphicRaycaster {
public:
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
    // The hits on one canvas, in draw order (bottom first), appended to `results`.
    static void Raycast(Canvas& canvas, int canvasIndex, Vector2 screenPoint,
                        std::vector<RaycastResult>& results);
};

}  // namespace engine::ui
