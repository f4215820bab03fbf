// Levels of detail: how far a coarser version of a mesh strays from the finest one, and so how
// large on screen it may be drawn before anyone could tell them apart.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/Mesh.h"

namespace artgen {

// The largest gap between the surfaces of two versions of one mesh, in unit-box units: from
// every vertex of each to the nearest triangle of the same submesh of the other. Decals (the
// submeshes whose `decalBase` is not -1) are left out: they follow their body.
float SurfaceDeviation(const Mesh& a, const Mesh& b, const std::vector<int>& decalBase = {});

// The widest a version `deviation` off the finest may be drawn, in pixels across the unit box,
// while it stays within a pixel of the finest (the usual bound of screen-space error; it is the
// gap in any direction, so the outline strays less).
int MaxPixels(float deviation);

struct LodEntry {
    std::string file;  // The name of the .obj beside the finest one, without extension.
    int maxPixels = 0;
};

// The mesh's sidecar for the engine: its surfaces are closed (back faces may be skipped),
// which submesh each submesh is a decal on (-1 for none), and its coarser versions, finest
// first.
std::string MeshSidecar(const std::vector<int>& decalBase, const std::vector<LodEntry>& lods);

}  // namespace artgen
