// Triangle meshes in object space, in the world's left-handed axes (x right, y up, z forward).
// Front faces wind clockwise as seen from outside (as Primitives and the OBJ loader make them).
// Opaque surfaces draw both sides, so a mesh wound the other way still looks right; see-through
// ones show their front faces only.
//
// A mesh is split into submeshes: ranges of `triangles`, each drawn with its own material
// (material i of a MeshRenderer for submesh i). A mesh that declares none is one submesh of all
// its triangles.
//
// A mesh may carry coarser versions of itself (levels of detail), which the renderer draws
// instead while the mesh is small on the screen:
//
//     const Mesh& drawn = mesh.LevelOfDetail(pixelsAcross);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/UniqueId.h"

namespace engine {

struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
    friend bool operator==(const SubMesh&, const SubMesh&) = default;
};

class Mesh;

// A coarser version of a mesh, drawn in its place while the mesh covers at most `maxPixels`
// pixels across.
struct MeshLod {
    std::shared_ptr<const Mesh> mesh;
    float maxPixels = 0.0f;
};

// A sphere around a mesh's vertices, and the largest side of their box.
struct MeshExtent {
    Vector3 centre{0.0f};
    float radius = 0.0f;
    float size = 0.0f;
};

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;
    // Ranges of `triangles`; empty means one submesh of them all.
    std::vector<SubMesh> submeshes;
    // Closed surfaces wound the usual way: only their outside is ever seen, so the renderer
    // may skip the faces turned away from the eye.
    bool closed = false;
    // For each submesh, the submesh it is a decal on (it hugs that one's surface, a hair above
    // it), or -1; missing entries are -1.
    std::vector<int> decalBase;
    // Coarser versions of this mesh, with the same submeshes.
    std::vector<MeshLod> lods;

    int SubMeshCount() const;
    // The range of submesh `index`; an empty range when there is no such submesh.
    SubMesh GetSubMesh(int index) const;
    // Replaces the triangles by these lists, one submesh each, in order.
    void SetSubMeshes(const std::vector<std::vector<std::uint32_t>>& lists);

    // Call after changing the arrays, so a renderer uploads them again.
    void MarkChanged() { ++m_version; }
    std::uint64_t Version() const { return m_version; }
    // Names this mesh in the renderer's caches; a copy is another mesh.
    std::uint64_t Id() const { return m_id.Value(); }
    // Axis-aligned bounds of the vertices (min, max).
    std::pair<Vector3, Vector3> Bounds() const;
    // The bounds as a sphere and a size, kept until the mesh changes.
    const MeshExtent& Extent() const;
    // The submesh that `submesh` is a decal on, or -1.
    int DecalBase(int submesh) const;
    // The version to draw while the mesh covers `pixelsAcross` pixels (its Extent().size on
    // the screen): the coarsest level of detail meant for that size, or this mesh itself.
    const Mesh& LevelOfDetail(float pixelsAcross) const;
    void RecalculateNormals();

    mutable std::uint32_t gpuHandle = 0;
    mutable std::uint64_t gpuVersion = 0;

private:
    std::uint64_t m_version = 1;
    UniqueId m_id;
    mutable MeshExtent m_extent;
    mutable std::uint64_t m_extentVersion = 0;
};

}  // namespace engine
