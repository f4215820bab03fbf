// Wavefront OBJ text to a Mesh: positions, normals and texture coordinates of triangles and
// polygons (fanned into triangles). Faces are grouped by their `usemtl` material: the groups
// become submeshes 0, 1, ... in the order their first face appears (faces before any `usemtl`
// form a group of their own). Without normals in the file, smooth ones are computed.
//
// Modelling tools write OBJ in right-handed axes; the parser mirrors z into the world's
// left-handed ones, so a model's front (facing +z in the tool) faces the game's camera, which
// sits at -z looking along +z.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

class ObjParser {
public:
    // The mesh, or nothing with the reason in `error` ("line 12: ...").
    static std::optional<Mesh> Parse(std::string_view text, std::string name,
                                     std::string* error = nullptr);
};

}  // namespace engine
