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
// The same with the poles on the z axis, the one the camera looks along.
void AddRadialSurfaceAroundZ(Mesh& mesh, int submesh, int longitudes, int latitudes,
                             const std::function<float(Vec3)>& radius);
// A ring around the y axis: a torus of centre-line radius `major` and tube radius `minor`.
void AddTorus(Mesh& mesh, int submesh, float major, float minor, int around, int tube);

}  // namespace artgen
