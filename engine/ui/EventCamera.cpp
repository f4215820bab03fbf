/*
 * Turns a screen pixel into a world-space ray by undoing the camera's projection at two depths.
 */
#include "engine/ui/EventCamera.h"

namespace engine::ui {

void EventCamera::ScreenPointToRay(Vector2 screenPoint, Vector3& origin, Vector3& direction) const {
    const Vector2 ndc = screenPoint / screenSize * 2.0f - Vector2(1.0f);
    const Matrix4 inverse = glm::inverse(viewProjection);
    auto unproject = [&](float z) {
        const Vector4 p = inverse * Vector4(ndc, z, 1.0f);
        // Under a perspective projection w varies with depth, so only this division yields world
        // coordinates.
        return Vector3(p) / p.w;
    };
    origin = unproject(-1.0f);
    direction = glm::normalize(unproject(1.0f) - origin);
}

}  // namespace engine::ui
