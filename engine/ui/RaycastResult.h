// One graphic under a pointer, as the event system found it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    int sortingOrder = 0;
    // Position of the canvas in draw order, and of the graphic within its canvas: higher is on top.
    int canvasIndex = 0;
    int depth = 0;
    Vector2 screenPosition{0.0f};
    Vector3 worldPosition{0.0f};

    bool IsValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine::ui
