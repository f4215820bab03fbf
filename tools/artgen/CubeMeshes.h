// The numbered cubes of the Cube modes, with the same two submeshes as the balls (slot0 the
// number decals, slot1 the tinted body), and the scenery meshes of the board.
#pragma once

#include "tools/artgen/Mesh.h"

namespace artgen {

// A rounded-edge cube filling the unit box.
Mesh NumberCube(Detail detail = Detail::Fine);
// The milestone cube (levels 11, 21, 31 and the classic 2048 tile): a block with cut-gem
// bevels under a crown of eight rounded points set with four small gems.
Mesh TrophyCube(Detail detail = Detail::Fine);
// The barrier plank: a long rounded board; slot0 is its front and back face carrying the scene
// skin (UVs 0..1 across each face), slot1 the wooden rest.
Mesh Plank();
// The lock ring: a torus facing the camera, one submesh.
Mesh LockRing();

}  // namespace artgen
