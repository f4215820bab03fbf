/*
 * Keeps a GPU copy of each mesh, found by the mesh's id and checked against its version. Get
 * returns the copy at hand, or has Upload fill the buffers when the mesh is new or has changed. A
 * mesh that Upload turns down is remembered with its version, so it is neither checked nor logged
 * again each frame. Evict frees copies by the frame number that Get stamps on them, so both must
 * be given the same frame count. Freeing needs the GL context to be current.
 */
#include "engine/render/gl/MeshCache.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/gl/GlCheck.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine::gl {
namespace {

// The layout of one vertex in the buffer. SetVertexAttributes takes its offsets and stride from
// here, but the component counts and types there must be kept in step by hand.
struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// The mesh's own normals are used only when there is one for each vertex; otherwise they are
// worked out on a scratch copy, as the mesh is const. Texture coordinates that do not match the
// vertex count become zero.
std::vector<Vertex> Interleave(const Mesh& mesh) {
    const std::vector<Vector3>* normals = &mesh.normals;
    Mesh withNormals;
    if (mesh.normals.size() != mesh.vertices.size()) {
        withNormals.vertices = mesh.vertices;
        withNormals.triangles = mesh.triangles;
        withNormals.RecalculateNormals();
        normals = &withNormals.normals;
    }
    const bool hasUv = mesh.uv.size() == mesh.vertices.size();
    std::vector<Vertex> out(mesh.vertices.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = Vertex{mesh.vertices[i], (*normals)[i], hasUv ? mesh.uv[i] : Vector2(0.0f)};
    return out;
}

// Records the layout in the bound vertex array and ties it to the bound GL_ARRAY_BUFFER, so both
// must be bound before the call.
void SetVertexAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    GL_CALL(glEnableVertexAttribArray(kPosition));
    GL_CALL(glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex, position))));
    GL_CALL(glEnableVertexAttribArray(kNormal));
    GL_CALL(glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex, normal))));
    GL_CALL(glEnableVertexAttribArray(kUv));
    GL_CALL(glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(Vertex, uv))));
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex. Their
    // buffer and offsets are not set here.
    for (GLuint location = kInstanceModel; location <= kInstanceLast; ++location) {
        GL_CALL(glEnableVertexAttribArray(location));
        GL_CALL(glVertexAttribDivisor(location, 1));
    }
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [id, gpu] : m_meshes)
        Free(gpu);
}

// GL ignores the name 0 when deleting, so this also works on an entry that was never uploaded.
void MeshCache::Free(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ebo);
    gpu = GpuMesh{};
}

const GpuMesh* MeshCache::Get(const Mesh& mesh, int frame) {
    // A mesh that could not be drawn is tried again only once it has changed.
    if (auto r = m_refused.find(mesh.Id()); r != m_refused.end() && r->second == mesh.Version())
        return nullptr;
    GpuMesh& gpu = m_meshes[mesh.Id()];
    // Stamped before the version test, so a mesh that is merely drawn again also counts as used
    // for Evict.
    gpu.lastUsed = frame;
    if (gpu.vao != 0 && gpu.version == mesh.Version()) return &gpu;
    if (Upload(gpu, mesh)) return &gpu;
    // A mesh that was fine before and has changed for the worse still holds its old buffers, so
    // they are freed before the entry goes.
    Free(gpu);
    m_meshes.erase(mesh.Id());
    m_refused[mesh.Id()] = mesh.Version();
    return nullptr;
}

bool MeshCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
    const auto vertexCount = mesh.vertices.size();
    // An index past the last vertex would make the GPU read outside the buffer: with 4 vertices,
    // only 0 to 3 are allowed.
    const bool badIndex = std::any_of(mesh.triangles.begin(), mesh.triangles.end(),
                                      [&](std::uint32_t i) { return i >= vertexCount; });
    if (vertexCount == 0 || mesh.triangles.empty() || badIndex) {
        Log::Error("Render: the mesh " + mesh.name + " cannot be drawn: " +
                   (badIndex ? "a triangle names a vertex it does not have" : "it is empty"));
        return false;
    }
    // A changed mesh keeps its GL names and only has its contents replaced.
    if (gpu.vao == 0) {
        GL_CALL(glGenVertexArrays(1, &gpu.vao));
        GL_CALL(glGenBuffers(1, &gpu.vbo));
        GL_CALL(glGenBuffers(1, &gpu.ebo));
    }
    const std::vector<Vertex> vertices = Interleave(mesh);
    GL_CALL(glBindVertexArray(gpu.vao));
    GL_CALL(glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo));
    GL_CALL(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                         vertices.data(), GL_STATIC_DRAW));
    // The vertex array remembers this binding, so it must be made while gpu.vao is bound.
    // Unbinding the array afterwards keeps later index buffer bindings from altering it.
    GL_CALL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo));
    GL_CALL(glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(std::uint32_t)),
                         mesh.triangles.data(), GL_STATIC_DRAW));
    SetVertexAttributes();
    GL_CALL(glBindVertexArray(0));
    gpu.submeshes.clear();
    for (int i = 0; i < mesh.SubMeshCount(); ++i) {
        SubMesh s = mesh.GetSubMesh(i);
        // A range past the end draws only what exists.
        const auto total = static_cast<std::uint32_t>(mesh.triangles.size());
        // The start is clamped first so that the unsigned subtraction below cannot wrap. With 36
        // indices, start 30 and count 12 become 30 and 6; start 40 becomes 36 with count 0.
        s.indexStart = std::min(s.indexStart, total);
        s.indexCount = std::min(s.indexCount, total - s.indexStart);
        gpu.submeshes.push_back(s);
    }
    gpu.version = mesh.Version();
    ++m_uploads;
    return true;
}

void MeshCache::Evict(int frame, int unusedFrames) {
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (frame - it->second.lastUsed <= unusedFrames) {
            ++it;
            continue;
        }
        Free(it->second);
        // erase returns the entry after the removed one, so the loop does not step forward itself
        // here.
        it = m_meshes.erase(it);
    }
}

// Reading resets the count, so each call tells the uploads since the call before.
int MeshCache::TakeUploadCount() {
    const int n = m_uploads;
    m_uploads = 0;
    return n;
}

}  // namespace engine::gl
