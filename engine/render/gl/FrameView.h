// What every pass of a frame needs to know about the eye and the light.
#pragma once

#include "engine/core/Math.h"

namespace engine::gl {

struct FrameView {
    Matrix4 view{1.0f};
    Matrix4 viewProjection{1.0f};
    Vector3 cameraPosition{0.0f};
    int cullingMask = ~0;
    int frame = 0;

    bool DrawsLayer(int layer) const {
        return layer < 0 || layer > 31 || (cullingMask & (1 << layer)) != 0;
    }
    // Distance in front of the camera, for back-to-front ordering.
    float Depth(Vector3 world) const { return -(view * Vector4(world, 1.0f)).z; }
};

// Colours here are linear.
struct Lighting {
    Vector3 toLight{0.0f, 1.0f, 0.0f};
    Vector3 color{1.0f};
    Vector3 ambientSky{0.3f};
    Vector3 ambientGround{0.2f};
    float specular = 0.3f;
    float shininess = 40.0f;
};

}  // namespace engine::gl
