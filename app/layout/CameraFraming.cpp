#include "app/layout/CameraFraming.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace app::layout {

void CameraFraming::LateUpdate() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const float aspect = camera->Aspect();
    const float widen = (aspect > 0.0f && aspect < designAspect) ? designAspect / aspect : 1.0f;
    const float halfTan = std::tan(fieldOfView * 0.5f * engine::kDeg2Rad) * widen;
    camera->fieldOfView = 2.0f * std::atan(halfTan) * engine::kRad2Deg;
    camera->orthographicSize = orthographicSize * widen;
}

}  // namespace app::layout
