/*
 * Tests the pointer against each opening that is alive and active: the first one containing it
 * makes the shade decline the hit, and with none the shade takes it.
 */
#include "game/ui/OpenShade.h"

#include "engine/core/GameObject.h"

namespace game {

bool OpenShade::IsRaycastLocationValid(engine::Vector2 screenPoint,
                                       const engine::ui::EventCamera* /*eventCamera*/) {
    for (const auto& opening : openings) {
        const engine::ui::RectTransform* rect = opening.Get();
        if (!rect || !rect->GetGameObject().ActiveInHierarchy()) continue;
        // Screen-space canvases lay their controls out in screen pixels.
        const auto corners = rect->WorldCorners();
        // Corners 0 and 2 serve as the minimum and maximum; points on an edge count as inside.
        if (screenPoint.x >= corners[0].x && screenPoint.x <= corners[2].x &&
            screenPoint.y >= corners[0].y && screenPoint.y <= corners[2].y)
            return false;
    }
    return true;
}

}  // namespace game
