/*
 * Computes the camera's zoom and lens shift from a world rectangle and a target rectangle in
 * pixels. The camera's projection selects which rectangle applies, so it must be set before
 * framing.
 */
#include "app/layout/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"

namespace app::layout {

float CameraFraming::FramedAspect() const {
    const auto* camera = GetComponent<engine::Camera>();
    const bool classic = camera && camera->orthographic;
    const engine::Vector2 size = classic ? classicMax - classicMin : boardMax - boardMin;
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

void CameraFraming::Frame(const ScreenRect& target) {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera || target.Width() <= 0.0f || target.Height() <= 0.0f) return;
    m_target = target;
    const engine::Vector2 screen(camera->PixelWidth(), camera->PixelHeight());
    const bool classic = camera->orthographic;
    const engine::Vector2 lo = classic ? classicMin : boardMin;
    const engine::Vector2 hi = classic ? classicMax : boardMax;
    // Half the view's height, in world units at the framed depth, so that the rectangle's height
    // (or width, if that is what limits) fills the target.
    const float distance = classic ? 1.0f : boardDepth - camera->GetTransform().Position().z;
    // With 10 units to fit 500 of 1000 pixels, the whole view is 20 units high and the half is 10.
    const float byHeight = (hi.y - lo.y) * screen.y / target.Height() * 0.5f;
    // Dividing by the aspect turns a half width into the matching half height.
    const float byWidth = (hi.x - lo.x) * screen.x / target.Width() * 0.5f / camera->Aspect();
    // The larger half shows more, so both dimensions fit and the looser one leaves a margin.
    const float half = std::max(byHeight, byWidth);
    if (classic) {
        camera->orthographicSize = half;
    } else {
        camera->fieldOfView = 2.0f * std::atan(half / distance) * engine::kRad2Deg;
    }
    // Shift the rectangle's middle onto the target's middle.
    const engine::Vector2 mid = (lo + hi) * 0.5f;
    // The middle is measured from the home height, so a camera caught mid-pan gets the same shift.
    const engine::Vector2 centreNdc(mid.x / (half * camera->Aspect()), (mid.y - homeY) / half);
    const engine::Vector2 targetNdc = target.Centre() / screen * 2.0f - engine::Vector2(1.0f);
    // Normalised coordinates span 2 across the view, so half the difference is a fraction of its
    // size.
    camera->lensShift = (targetNdc - centreNdc) * 0.5f;
}

engine::Vector2 CameraFraming::HomeScreenPoint(engine::Vector2 p) const {
    const auto* camera = GetComponent<engine::Camera>();
    if (!camera) return {0.0f, 0.0f};
    const engine::Vector3 cam = camera->GetTransform().Position();
    // Moves the point along with the camera: at homeY 3 and camera height -7, a point at 1 becomes
    // -9, still 2 below the camera.
    const engine::Vector3 world{p.x + cam.x, p.y + cam.y - homeY,
                                camera->orthographic ? 0.0f : boardDepth};
    const engine::Vector3 at = camera->WorldToScreenPoint(world);
    return {at.x, at.y};
}

}  // namespace app::layout
