// Screen-to-rectangle conversions for hit tests and drags.
#pragma once

#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;
struct EventCamera;

class RectTransformUtility {
public:
    // Where the ray through `screenPoint` meets the plane of `rect`, in world space. With no
    // camera (overlay UI) the ray runs straight along z from the screen point. False when the
    // ray runs parallel to the plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const EventCamera* camera, Vector3& worldPoint);
    // The same point in the rectangle's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const EventCamera* camera, Vector2& localPoint);
    // Whether the screen point falls inside the rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const EventCamera* camera);
};

}  // namespace engine::ui
