// The eye the scene is drawn from. It looks along +z of its transform (x right, y up), with a
// perspective (vertical field of view in degrees) or an orthographic projection (half the
// visible height in units). Screen points are pixels from the bottom-left corner, y up; their z
// is the distance from the camera along its view direction.
//
// A camera with a target texture draws into that texture instead of the screen (for a UI
// graphic to show); its pixel size and aspect are then the texture's.
//
// The game switches the main camera between the two projections at run time and tweens its
// transform and fields freely: every conversion reads the current values.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

class RenderTexture;

class Camera final : public Component {
public:
    ~Camera() override;

    bool orthographic = false;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Layers drawn: bit n stands for layer n.
    int cullingMask = ~0;
    // Where the camera draws; the screen when null. The texture must outlive the camera (a
    // provided resource does).
    const RenderTexture* targetTexture = nullptr;
    // Moves the picture on the screen without turning the camera, in screen sizes: (0, 0.1)
    // shows what was at the middle a tenth of the screen's height higher. Lets a layout put the
    // framed scene off centre (under a HUD bar) and keep straight lines straight.
    Vector2 lensShift{0.0f};

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();

    // The picture the camera draws into (the window's drawable size, or the target texture's
    // size) and its width / height.
    float PixelWidth() const;
    float PixelHeight() const;
    float Aspect() const;

    // World to camera space, in GL's convention (the camera looks along -z there).
    Matrix4 WorldToCameraMatrix() const;
    // Camera space to clip space for an aspect ratio (width / height).
    Matrix4 ProjectionMatrix(float aspect) const;
    Matrix4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }
    Matrix4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The ray from the near plane through a screen point.
    Ray ScreenPointToRay(Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the extent of the view at distance 1 (perspective) or in units (orthographic).
    Vector2 HalfExtent(float distance) const;
};

}  // namespace engine
