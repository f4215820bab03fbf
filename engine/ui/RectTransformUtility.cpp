/*
 * Casts a ray from a screen point onto a rectangle's plane and builds the other conversions on
 * that hit. The containment test asks for the local point, which in turn asks for the world point,
 * so a failure at the plane passes up as false and the output is left unwritten.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/EventCamera.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Vector2 screenPoint,
                                                              const EventCamera* camera,
                                                              Vector3& worldPoint) {
    Vector3 origin(screenPoint, 0.0f);
    Vector3 direction(0.0f, 0.0f, 1.0f);
    if (camera) camera->ScreenPointToRay(screenPoint, origin, direction);
    const Matrix4 m = rect.LocalToWorld();
    // The matrix's fourth column is its translation, the pivot's place in the world.
    const Vector3 planePoint(m[3]);
    // The plane is spanned by the rectangle's own x and y axes in the world.
    Vector3 normal = glm::cross(Vector3(m[0]), Vector3(m[1]));
    // A zero scale on x or y leaves no plane, and normalizing would divide by zero.
    if (glm::dot(normal, normal) < 1e-20f) return false;
    normal = glm::normalize(normal);
    const float along = glm::dot(direction, normal);
    if (std::fabs(along) < 1e-6f) return false;
    // The distance may be negative: without a camera the ray starts at z 0, and a rectangle facing
    // it at z -5 is met at t = -5.
    const float t = glm::dot(planePoint - origin, normal) / along;
    worldPoint = origin + direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vector2 screenPoint,
                                                              const EventCamera* camera,
                                                              Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    localPoint = Vector2(rect.InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        Vector2 screenPoint,
                                                        const EventCamera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.Rect().Contains(local);
}

}  // namespace engine::ui
