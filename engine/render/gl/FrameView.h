// What every pass of a frame needs to know about the eye and the light.
#pragma once

#include <array>
#include <unordered_set>

#include "engine/core/Math.h"

namespace engine::gl {

struct FrameView {
    Matrix4 view{1.0f};
    Matrix4 viewProjection{1.0f};
    Vector3 cameraPosition{0.0f};
    int cullingMask = ~0;
    int frame = 0;
    // Pixels one unit spans at distance 1 (perspective) or anywhere (orthographic).
    float pixelsPerUnit = 1.0f;
    bool orthographic = false;
    // Draw every mesh at its finest, whatever its size on the screen.
    bool finestDetail = false;
    // How many pixels the surface of a coarser version may stray from the finest (each version
    // knows the size it stays within one pixel up to).
    float lodTolerance = 1.0f;
    // With a set of kept renderers (see StaticLayer): only those in it, or only the others.
    const std::unordered_set<const void*>* kept = nullptr;
    bool drawKept = false;
    // The six planes of the view volume, pointing inwards (x, y, z the normal; w the offset).
    std::array<Vector4, 6> planes{};

    bool DrawsLayer(int layer) const {
        return layer < 0 || layer > 31 || (cullingMask & (1 << layer)) != 0;
    }
    bool Draws(const void* renderer) const {
        return !kept || (kept->count(renderer) != 0) == drawKept;
    }
    // Distance in front of the camera, for back-to-front ordering.
    float Depth(Vector3 world) const { return -(view * Vector4(world, 1.0f)).z; }
    // How many pixels `size` units span at `depth` in front of the camera.
    float PixelsAcross(float size, float depth) const {
        if (orthographic) return size * pixelsPerUnit;
        return depth > 0.0f ? size * pixelsPerUnit / depth : 1e9f;
    }
    // Whether any of the sphere can be in the picture.
    bool SeesSphere(Vector3 centre, float radius) const {
        for (const Vector4& p : planes)
            if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
        return true;
    }
    // The planes of `viewProjection` (Gribb and Hartmann), each scaled to a unit normal.
    void SetPlanes() {
        const Matrix4 m = glm::transpose(viewProjection);
        const Vector4 rows[4] = {m[0], m[1], m[2], m[3]};
        planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                  rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
        for (Vector4& p : planes) {
            const float length = glm::length(Vector3(p));
            if (length > 0.0f) p /= length;
        }
    }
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
