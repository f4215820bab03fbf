#include "engine/ui/GraphicRaycaster.h"

#include <cmath>

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

// A quick test with the walk's own matrix of the graphic, before the exact one: on an overlay
// canvas a rectangle that is only moved, scaled and turned in its plane maps the screen point
// straight into its own space. Tilted rectangles always go on to the exact test.
bool SurelyOutside(const RectTransform& rt, const Matrix4& world, Vector2 screenPoint) {
    constexpr float kFlat = 1e-6f;
    if (std::fabs(world[0][2]) > kFlat || std::fabs(world[1][2]) > kFlat ||
        std::fabs(world[2][0]) > kFlat || std::fabs(world[2][1]) > kFlat)
        return false;
    const Vector4 local = glm::inverse(world) * Vector4(screenPoint, world[3][2], 1.0f);
    // A margin keeps rounding from rejecting a point on the edge.
    engine::Rect r = rt.Rect();
    constexpr float kMargin = 0.5f;
    r.x -= kMargin;
    r.y -= kMargin;
    r.width += 2 * kMargin;
    r.height += 2 * kMargin;
    return !r.Contains(Vector2(local.x, local.y));
}

}  // namespace

void GraphicRaycaster::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    const auto canvases = Canvas::ActiveCanvases();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        canvases[i]->UpdateScreenRect();
        Raycast(*canvases[i], static_cast<int>(i), screenPoint, results);
    }
    std::stable_sort(results.begin(), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) {
                         if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
                         return a.depth > b.depth;
                     });
}

void GraphicRaycaster::Raycast(Canvas& canvas, int canvasIndex, Vector2 screenPoint,
                               std::vector<RaycastResult>& results) {
    const EventCamera* camera = canvas.GetEventCamera();
    int depth = 0;
    CanvasWalker::Walk(canvas, false, [&](Graphic& g, const WalkState& s) {
        const int order = depth++;
        if (!g.RaycastTarget() || !s.blocksRaycasts) return;
        if (s.clipped && !s.clip.Contains(screenPoint)) return;
        const RectTransform* rt = g.GetRectTransform();
        if (!rt) return;
        if (!camera && SurelyOutside(*rt, s.world, screenPoint)) return;
        Vector3 world;
        if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screenPoint, camera,
                                                                      world))
            return;
        if (!rt->Rect().Contains(Vector2(rt->InverseTransformPoint(world)))) return;
        if (!g.IsRaycastLocationValid(screenPoint, camera)) return;
        RaycastResult hit;
        hit.gameObject = &g.GetGameObject();
        hit.graphic = &g;
        hit.canvas = &canvas;
        hit.sortingOrder = canvas.SortingOrder();
        hit.canvasIndex = canvasIndex;
        hit.depth = order;
        hit.screenPosition = screenPoint;
        hit.worldPosition = world;
        results.push_back(hit);
    });
}

}  // namespace engine::ui
