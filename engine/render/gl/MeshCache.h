// Vertex and index buffers of meshes, one vertex array object each, made on first use, made
// again when the mesh's Version() moves on and dropped when unused for a while. The vertex
// array also enables the per-instance attributes; their buffer is set at each draw.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::gl {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    std::uint64_t version = 0;
    int lastUsed = 0;
    std::vector<SubMesh> submeshes;
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The buffers of `mesh`, or null for a mesh that cannot be drawn (empty, bad indices).
    const GpuMesh* Get(const Mesh& mesh, int frame);
    void Evict(int frame, int unusedFrames);
    int TakeUploadCount();

private:
    bool Upload(GpuMesh& gpu, const Mesh& mesh);
    static void Free(GpuMesh& gpu);

    std::unordered_map<std::uint64_t, GpuMesh> m_meshes;
    std::unordered_map<std::uint64_t, std::uint64_t> m_refused;  // id -> version
    int m_uploads = 0;
};

}  // namespace engine::gl
