// Triangle meshes in object space, in the world's left-handed axes (x right, y up, z forward).
// Front faces wind clockwise as seen from outside (as Primitives and the OBJ loader make them).
// Opaque surfaces draw both sides, so a mesh wound the other way still looks right; see-through
// ones show their front faces only.
//
// A mesh is split into submeshes: ranges of `triangles`, each drawn with its own material
// (material i of a MeshRenderer for submesh i). A mesh that declares none is one submesh of all
// its triangles.
#pragma once

#include <cstdint>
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

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;
    // Ranges of `triangles`; empty means one submesh of them all.
    std::vector<SubMesh> submeshes;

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
    void RecalculateNormals();

    mutable std::uint32_t gpuHandle = 0;
    mutable std::uint64_t gpuVersion = 0;

private:
    std::uint64_t m_version = 1;
    UniqueId m_id;
};

}  // namespace engine
