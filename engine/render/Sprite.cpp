/*
 * Works out a sprite's quad: Bounds gives its corners in units around the pivot, OuterUV the
 * matching corners in the texture, and MakeQuadMesh joins the two. The mesh is a snapshot, so it
 * must be rebuilt after rect, pivot or pixelsPerUnit change.
 */
#include "engine/render/Sprite.h"

namespace engine {

Vector4 Sprite::OuterUV() const {
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return Vector4(0.0f);
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, (rect.x + rect.width) / w, (rect.y + rect.height) / h};
}

Rect Sprite::Bounds() const {
    const Vector2 size = Size();
    // A 200 x 100 pixel rect at 100 pixels per unit with a centred pivot gives x -1, y -0.5, width
    // 2, height 1.
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void Sprite::MakeQuadMesh() {
    const Rect b = Bounds();
    const Vector4 uvr = OuterUV();
    vertices = {
        {b.x, b.y}, {b.x, b.y + b.height}, {b.x + b.width, b.y + b.height}, {b.x + b.width, b.y}};
    // Same corner order as the vertices: bottom left, top left, top right, bottom right.
    uv = {{uvr.x, uvr.y}, {uvr.x, uvr.w}, {uvr.z, uvr.w}, {uvr.z, uvr.y}};
    triangles = {0, 1, 2, 2, 3, 0};
}

Sprite Sprite::FromTexture(const Texture& texture, float pixelsPerUnit) {
    Sprite s;
    s.name = texture.name;
    s.texture = &texture;
    s.rect = Rect{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    s.pixelsPerUnit = pixelsPerUnit;
    s.MakeQuadMesh();
    return s;
}

}  // namespace engine
