// How screen points map into the world for UI drawn through a camera. Overlay canvases have
// none (a null EventCamera*): their world is the screen itself, in pixels.
#pragma once

#include "engine/core/Math.h"

namespace engine::ui {

struct EventCamera {
    // World to clip space, as the camera draws.
    Matrix4 viewProjection{1.0f};
    // The screen the camera draws into, in pixels.
    Vector2 screenSize{1.0f};

    // The ray through a screen point: its origin on the near plane and its direction.
    void ScreenPointToRay(Vector2 screenPoint, Vector3& origin, Vector3& direction) const;
};

}  // namespace engine::ui
