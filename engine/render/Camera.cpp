/*
 * Converts between world, camera and screen coordinates, and keeps the camera listed in
 * RenderScene while it is enabled. There are two routes: the matrices, and the point conversions,
 * which work from HalfExtent without a matrix. Both apply the projection kind and lensShift on
 * their own, so a change to one needs the same change in the other, or picked points no longer
 * match the picture.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTexture.h"

namespace engine {

Camera::~Camera() {
    // The list holds plain pointers, so a destroyed camera must not stay in it.
    RenderScene::Cameras().Remove(this);
}

void Camera::OnEnable() {
    RenderScene::Cameras().Add(this);
}

void Camera::OnDisable() {
    RenderScene::Cameras().Remove(this);
}

Camera* Camera::Main() {
    for (Camera* c : RenderScene::Cameras().Items()) {
        if (c->IsAlive() && c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

float Camera::PixelWidth() const {
    return static_cast<float>(
        std::max(targetTexture ? targetTexture->Width() : Screen::Width(), 1));
}

float Camera::PixelHeight() const {
    // At least 1, so Aspect does not divide by zero when the height is 0.
    return static_cast<float>(
        std::max(targetTexture ? targetTexture->Height() : Screen::Height(), 1));
}

float Camera::Aspect() const {
    return PixelWidth() / PixelHeight();
}

Matrix4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Made from position and rotation alone, so a scale on the transform does not stretch the
    // view.
    const Matrix4 pose = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // The world is left-handed with the camera looking along +z; GL's camera space looks
    // along -z, so the view mirrors z.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    // The shift moves normalized device coordinates (which span 2 per screen) after projection.
    const Matrix4 shift =
        glm::translate(Matrix4(1.0f), Vector3(lensShift.x * 2.0f, lensShift.y * 2.0f, 0.0f));
    if (orthographic) {
        const float h = orthographicSize;
        return shift * glm::ortho(-h * aspect, h * aspect, -h, h, nearClipPlane, farClipPlane);
    }
    return shift * glm::perspective(fieldOfView * kDeg2Rad, aspect, nearClipPlane, farClipPlane);
}

Vector2 Camera::HalfExtent(float distance) const {
    // With a 60 degree field of view at distance 10 this is tan(30°) * 10, about 5.77; the
    // orthographic size is the same at every distance.
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDeg2Rad) * distance;
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    // Undoes the shift that ProjectionMatrix adds. In an 800-wide picture x = 600 gives 0.5, and
    // with a lensShift.x of 0.1 it gives 0.3.
    const Vector2 ndc(screen.x / PixelWidth() * 2.0f - 1.0f - lensShift.x * 2.0f,
                      screen.y / PixelHeight() * 2.0f - 1.0f - lensShift.y * 2.0f);
    const Vector2 half = HalfExtent(screen.z);
    const Vector3 local(ndc.x * half.x, ndc.y * half.y, screen.z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform& t = GetTransform();
    const Vector3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    const Vector2 half = HalfExtent(local.z);
    // In perspective a point level with the camera has no extent to divide by, so the middle of
    // the picture stands in, with z = 0.
    if (half.x == 0.0f || half.y == 0.0f) return {PixelWidth() * 0.5f, PixelHeight() * 0.5f, 0.0f};
    const Vector2 ndc(local.x / half.x + lensShift.x * 2.0f, local.y / half.y + lensShift.y * 2.0f);
    // A negative z means the point is behind the camera; in perspective its x and y are then
    // mirrored, so check z before using them.
    return {(ndc.x + 1.0f) * 0.5f * PixelWidth(), (ndc.y + 1.0f) * 0.5f * PixelHeight(), local.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Vector3 origin = ScreenToWorldPoint(Vector3(screen, nearClipPlane));
    const Transform& t = GetTransform();
    const Vector3 forward = t.Rotation() * Vector3(0.0f, 0.0f, 1.0f);
    // Orthographic rays are parallel; perspective rays fan out from the camera's position. The
    // latter needs a near plane above 0, or the origin would equal that position and leave nothing
    // to normalize.
    const Vector3 direction = orthographic ? forward : glm::normalize(origin - t.Position());
    return Ray{origin, direction};
}

}  // namespace engine
