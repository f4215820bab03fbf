// A rectangle of a texture to draw as a picture, with its pivot, its scale in pixels per unit,
// its nine-slice border and its own tight mesh (for pictures with transparent margins).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class Sprite {
public:
    std::string name;
    const Texture* texture = nullptr;
    // The sprite's rectangle in texture pixels (bottom-left origin).
    Rect rect;
    // Pivot in normalized sprite coordinates ((0.5, 0.5) is the centre).
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    // Nine-slice border in pixels: left, bottom, right, top.
    Vector4 border{0.0f};

    // The sprite's own mesh, in units relative to the pivot; a quad unless given.
    std::vector<Vector2> vertices;
    std::vector<Vector2> uv;
    std::vector<std::uint16_t> triangles;

    // UV rectangle (umin, vmin, umax, vmax) of `rect` in the texture.
    Vector4 OuterUV() const;
    // Size of the sprite in units (rect / pixelsPerUnit) and its bounds relative to the pivot.
    Vector2 Size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    Rect Bounds() const;

    // A sprite covering the whole texture, pivot at the centre, with a quad mesh.
    static Sprite FromTexture(const Texture& texture, float pixelsPerUnit = 100.0f);
    // Rebuilds the quad mesh from rect and pivot.
    void MakeQuadMesh();
};

}  // namespace engine
