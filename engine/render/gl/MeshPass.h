// Draws every enabled MeshRenderer of the frame. Renderers outside the view are skipped, and a
// mesh small on the screen is drawn at its coarsest level of detail meant for that size.
// Submeshes that share a mesh, a submesh index, a texture array, a shading and a winding are one
// instanced draw: each instance brings its own model matrix, colour and texture layer. Opaque
// surfaces go first in any order; transparent ones after, from the farthest to the nearest. A
// see-through decal on a plain body is opaque here: it mixes the body's colour in itself. Closed
// meshes skip the faces turned away from the eye.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderStats.h"
#include "engine/render/gl/FrameView.h"
#include "engine/render/gl/GpuResources.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace engine::gl {

class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    void Draw(GpuResources& gpu, const FrameView& view, const Lighting& lighting,
              RenderStats& stats);
    // Whether submesh `submesh` of `mesh` is drawn blended, after every opaque surface.
    static bool Blends(const Mesh& mesh, const MeshRenderer& renderer, int submesh);

private:
    // As the surface program reads it, one per drawn submesh.
    struct Instance {
        Matrix4 model;
        Vector4 normalMatrix[3];
        Vector4 color;
        float layer;
        float padding[3];
        Vector4 underlay;  // the colour of the body under an opaque decal; a = 0 for none
    };
    // Which faces a draw skips: none, or those turned away with the usual or mirrored winding.
    enum class Cull { None, Back, BackMirrored };
    struct Item {
        const GpuMesh* mesh;
        int submesh;
        GLuint array;
        bool lit;
        bool underlay;
        Cull cull;
        float depth;
        Instance instance;
    };

    void Collect(GpuResources& gpu, const FrameView& view, RenderStats& stats);
    void Add(GpuResources& gpu, const FrameView& view, const MeshRenderer& renderer,
             RenderStats& stats);
    void AddSubmesh(GpuResources& gpu, const FrameView& view, const Mesh& mesh,
                    const GpuMesh& gpuMesh, const MeshRenderer& renderer, int submesh,
                    const Instance& pose, bool mirrored);
    void Upload();
    void DrawItems(GpuResources& gpu, std::size_t first, std::size_t end, bool opaque,
                   RenderStats& stats);
    // Makes the program of `variant` current, its frame uniforms set once a pass.
    ShaderProgram& UseVariant(GpuResources& gpu, unsigned variant, bool opaque);
    void SetUniforms(ShaderProgram& program, bool opaque);

    const FrameView* m_view = nullptr;
    const Lighting* m_lighting = nullptr;
    bool m_uniformsSet[kSurfaceVariants] = {};
    std::vector<Item> m_opaque;
    std::vector<Item> m_transparent;
    std::vector<Instance> m_instances;
    GLuint m_instanceBuffer = 0;
    std::size_t m_capacity = 0;
};

}  // namespace engine::gl
