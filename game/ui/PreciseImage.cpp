/*
 * Answers hit tests for the image by mapping the screen point onto the plane of the rectangle and
 * asking the polygon collider whether it contains the result. The collider is looked up once and
 * cached; without one, every hit is refused.
 */
#include "game/ui/PreciseImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace game {

engine::PolygonCollider2D* PreciseImage::Polygon() {
    // A lookup that finds nothing leaves the Ref empty, so the next call tries again and a
    // collider added later is still found.
    if (!polygon) polygon = GetComponent<engine::PolygonCollider2D>();
    return polygon.Get();
}

bool PreciseImage::IsRaycastLocationValid(engine::Vector2 screenPoint,
                                          const engine::ui::EventCamera* eventCamera) {
    engine::PolygonCollider2D* shape = Polygon();
    if (!shape) {
        // Asked every frame the pointer is over it: say so once.
        if (!m_reportedMissing)
            engine::Log::Error("UI: PreciseImage on " + GetGameObject().name +
                               " has no PolygonCollider2D");
        m_reportedMissing = true;
        return false;
    }
    const engine::ui::RectTransform* rt = GetRectTransform();
    engine::Vector3 world;
    if (!rt || !engine::ui::RectTransformUtility::ScreenPointToWorldPointInRectangle(
                   *rt, screenPoint, eventCamera, world))
        return false;
    return shape->OverlapPoint(engine::Vector2(world.x, world.y));
}

}  // namespace game
