// The number decals of a body: a square patch of the number texture draped over the front (and
// back) of the body a hair above its surface, so the badge follows the shape without fighting
// it in the depth buffer.
#pragma once

#include <vector>

#include "tools/artgen/Mesh.h"

namespace artgen {

enum class Facing { Front, Back };  // Front is the -z side, Back the +z side.

struct DecalPatch {
    Vec2 centre{0.0f};  // In x, y.
    float half = 0.3f;  // Half the side of the square patch.
    // How far the patch floats above the surface: 0.5 % of the body's unit size.
    float lift = 0.005f;
    int cells = 16;
};

// Adds the patch to `decalSubmesh`, draped along z over the triangles `surface` (indices into
// `mesh.vertices`). UVs run 0..1 across the patch, u along +x and v along +y on both sides.
void AddDecal(Mesh& mesh, int decalSubmesh, const std::vector<std::uint32_t>& surface,
              const DecalPatch& patch, Facing facing);
// Both decals of a numbered body, draped over everything currently in `bodySubmesh`.
void AddFrontAndBackDecals(Mesh& mesh, int decalSubmesh, int bodySubmesh, const DecalPatch& patch);

}  // namespace artgen
