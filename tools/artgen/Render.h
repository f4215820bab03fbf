// A small software renderer for pictures of the game's own meshes (shop icons, mode art and
// the contact sheet): orthographic, seen from -z like the game camera, lit from the upper left.
// Meshes are seen as the game loads them, z mirrored.
#pragma once

#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Mesh.h"

namespace artgen {

struct Placement {
    Vec3 position{0.0f};
    float scale = 1.0f;
    // Turns in degrees about x, then y, then z; a little x and y shows the body's depth.
    Vec3 turn{0.0f};
};

struct RenderItem {
    const Mesh* mesh = nullptr;
    Placement placement;
    Color tint{1.0f};               // Colour of slot1, the body.
    const Canvas* decal = nullptr;  // Texture of slot0, alpha-blended; none hides slot0.
    float gloss = 1.0f;             // Strength of the specular highlight.
};

struct View {
    int width = 256, height = 256;
    Vec2 centre{0.0f};  // World point at the middle of the picture.
    float pixelsPerUnit = 200.0f;
    int supersample = 3;
};

Canvas RenderMeshes(const std::vector<RenderItem>& items, const View& view);

}  // namespace artgen
