// The number decals of a body: a square patch of the number texture laid over the front (and
// back) of the body a hair above its surface, so the badge follows the shape without fighting
// it in the depth buffer. The patch is the body's own surface under the square, facet for facet,
// so at any level of detail it never dips into the body between its vertices.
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
};

// Adds the patch to `decalSubmesh`: the triangles of `surface` (indices into `mesh.vertices`)
// that face this side and are seen first along z, cut to the square and lifted along their
// normals. UVs run 0..1 across the square, u along +x and v along +y on both sides.
void AddDecal(Mesh& mesh, int decalSubmesh, const std::vector<std::uint32_t>& surface,
              const DecalPatch& patch, Facing facing);
// Both decals of a numbered body, draped over everything currently in `bodySubmesh`.
void AddFrontAndBackDecals(Mesh& mesh, int decalSubmesh, int bodySubmesh, const DecalPatch& patch);

}  // namespace artgen
