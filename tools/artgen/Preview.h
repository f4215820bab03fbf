// Pictures of meshes and sounds for the contact sheets.
#pragma once

#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Mesh.h"

namespace artgen {

// The mesh turned a little to show its depth, tinted orange, with the badge of `decalLevel`
// on its decals (or the first skin when the level is 0, for the plank).
Canvas MeshPreview(const Mesh& mesh, int decalLevel);
// The loudness of the sound over its length.
Canvas Waveform(const std::vector<float>& samples);

}  // namespace artgen
