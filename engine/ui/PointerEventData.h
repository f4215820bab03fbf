// What the event system knows about one pointer (the mouse, or one finger), handed to every
// pointer event handler.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RaycastResult.h"

namespace engine::ui {

struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    // -1 for the mouse, the finger id for a touch.
    int pointerId = -1;
    // Screen pixels, bottom-left origin, y up.
    Vector2 position{0.0f};
    // Movement since the pointer was last processed.
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    InputButton button = InputButton::Left;

    // The object that took the press (its handler), the object under the press, the one that
    // took the press before, and the object that receives drag events.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    // The object the pointer is over, and every object it has entered (it and its parents).
    Ref<GameObject> pointerEnter;
    std::vector<Ref<GameObject>> hovered;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    bool dragging = false;
    // Cleared by an initialize-potential-drag handler that wants drags to start at once.
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;
    // Set by a handler that consumed the event.
    bool used = false;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
    void Use() { used = true; }
};

}  // namespace engine::ui
