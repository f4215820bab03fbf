// Keeps the board framed when the window is resized: the view is made for a portrait 9:16
// screen; on a narrower one the camera widens its view so the board's sides stay in sight
// (a wider one simply shows more scenery at the sides).
#pragma once

#include "engine/core/Engine.h"

namespace app::layout {

class CameraFraming : public engine::Component {
public:
    float fieldOfView = 60.0f;
    float orthographicSize = 6.4f;
    float designAspect = 9.0f / 16.0f;

    void LateUpdate() override;
};

}  // namespace app::layout
