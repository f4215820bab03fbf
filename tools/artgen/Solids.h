// Closed surfaces the bodies are modelled from.
#pragma once

#include <functional>

#include "tools/artgen/Mesh.h"

namespace artgen {

// A box of half-size `half` around `centre` with edges rounded by `radius` in `segments` steps
// per half quarter-circle (one step gives flat 45° bevels). UVs run 0..1 on each face.
void AddRoundedBox(Mesh& mesh, int submesh, Vec3 centre, Vec3 half, float radius, int segments);
// A surface around the origin at `radius(direction)` along each unit direction, on a
// longitude × latitude grid with the poles on the y axis.
void AddRadialSurface(Mesh& mesh, int submesh, int longitudes, int latitudes,
                      const std::function<float(Vec3)>& radius);
// A closed surface around the origin through a point at `radius(d)` along each unit direction
// `d` of `directions` (a few hundred at most), triangulated as their convex hull: for shapes
// whose vertices are best placed by hand, such as the tips of spikes.
void AddStarShapedHull(Mesh& mesh, int submesh, const std::vector<Vec3>& directions,
                       const std::function<float(Vec3)>& radius);
// A ring around the y axis: a torus of centre-line radius `major` and tube radius `minor`.
void AddTorus(Mesh& mesh, int submesh, float major, float minor, int around, int tube);

}  // namespace artgen
