// Wavefront OBJ text of a mesh: one object, v/vt/vn triangles, one usemtl group per submesh.
#pragma once

#include <string>
#include <string_view>

#include "tools/artgen/Mesh.h"

namespace artgen {

std::string WriteObj(const Mesh& mesh, std::string_view objectName);

}  // namespace artgen
