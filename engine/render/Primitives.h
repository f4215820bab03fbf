// Meshes made in code: a unit cube, a sphere and a quad, centred on the origin. Each face of the
// cube carries the whole texture upright as seen from outside, so a number reads on every face.
#pragma once

#include "engine/render/Mesh.h"

namespace engine {

class Primitives {
public:
    // Edge length 1.
    static Mesh Cube();
    // Radius 0.5; `segments` around the equator, `rings` from pole to pole.
    static Mesh Sphere(int segments = 32, int rings = 16);
    // 1 x 1 in the x-y plane, facing -z (towards a camera that looks along +z).
    static Mesh Quad();
};

}  // namespace engine
