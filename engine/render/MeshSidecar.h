// What a mesh file's sidecar ("ball_star.mesh.json" beside "ball_star.obj") tells the renderer:
// whether its surfaces are closed, which submesh is a decal on which, and its coarser versions,
// each an .obj file beside the mesh's own with the largest size it is drawn at:
//
//     {"closed":true,"decalBase":[1,-1],
//      "lods":[{"file":"ball_star_lod1","maxPixels":55},{"file":"ball_star_lod2","maxPixels":21}]}
//
// Every key may be left out; keys it does not know are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MeshSidecar {
    struct Lod {
        std::string file;  // a plain file name without extension: no folders
        float maxPixels = 0.0f;
    };

    bool closed = false;
    std::vector<int> decalBase;
    std::vector<Lod> lods;

    // The sidecar, or nothing with the reason in `error`.
    static std::optional<MeshSidecar> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace engine
