/*
 * Answers questions about a mesh's index ranges, bounds and coarser versions, and rebuilds its
 * triangles and normals. The methods here that rewrite the arrays end in MarkChanged, and the
 * version it raises tells Extent that its stored sphere is stale. Code that edits the public
 * arrays itself has to call MarkChanged too, or Extent keeps giving the old answer.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <limits>

namespace engine {

int Mesh::SubMeshCount() const {
    return submeshes.empty() ? 1 : static_cast<int>(submeshes.size());
}

SubMesh Mesh::GetSubMesh(int index) const {
    if (submeshes.empty())
        return index == 0 ? SubMesh{0, static_cast<std::uint32_t>(triangles.size())} : SubMesh{};
    if (index < 0 || index >= static_cast<int>(submeshes.size())) return SubMesh{};
    return submeshes[static_cast<std::size_t>(index)];
}

void Mesh::SetSubMeshes(const std::vector<std::vector<std::uint32_t>>& lists) {
    triangles.clear();
    submeshes.clear();
    for (const auto& list : lists) {
        // The start is taken before the list is appended: lists of 6 and 3 indices give the ranges
        // {0, 6} and {6, 3}.
        submeshes.push_back(SubMesh{static_cast<std::uint32_t>(triangles.size()),
                                    static_cast<std::uint32_t>(list.size())});
        triangles.insert(triangles.end(), list.begin(), list.end());
    }
    MarkChanged();
}

std::pair<Vector3, Vector3> Mesh::Bounds() const {
    if (vertices.empty()) return {Vector3(0.0f), Vector3(0.0f)};
    Vector3 lo(std::numeric_limits<float>::max());
    Vector3 hi(std::numeric_limits<float>::lowest());
    for (const auto& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return {lo, hi};
}

const MeshExtent& Mesh::Extent() const {
    // The stored version starts at 0 and the mesh's at 1, so the first call always computes.
    if (m_extentVersion != m_version) {
        const auto [lo, hi] = Bounds();
        m_extent.centre = (lo + hi) * 0.5f;
        m_extent.radius = glm::length(hi - lo) * 0.5f;
        m_extent.size = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
        m_extentVersion = m_version;
    }
    return m_extent;
}

int Mesh::DecalBase(int submesh) const {
    if (submesh < 0 || submesh >= static_cast<int>(decalBase.size())) return -1;
    const int base = decalBase[static_cast<std::size_t>(submesh)];
    // A base that is out of range or names the submesh itself counts as none.
    return base >= 0 && base < SubMeshCount() && base != submesh ? base : -1;
}

const Mesh& Mesh::LevelOfDetail(float pixelsAcross) const {
    const Mesh* chosen = this;
    float bound = std::numeric_limits<float>::infinity();
    for (const MeshLod& lod : lods) {
        // The smallest limit that still fits wins, whatever the order of the list. With limits 55
        // and 21, 15 pixels picks the 21 one, 40 picks the 55 one and 60 keeps this mesh.
        if (lod.mesh && pixelsAcross <= lod.maxPixels && lod.maxPixels < bound) {
            chosen = lod.mesh.get();
            bound = lod.maxPixels;
        }
    }
    return *chosen;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0.0f));
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Left unnormalised on purpose: its length is twice the triangle's area, so large
        // triangles weigh more in the sum.
        const Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // A vertex without any triangle, or with only degenerate ones, gets the up vector instead
        // of a division by zero.
        n = len > 0.0f ? n / len : Vector3(0, 1, 0);
    }
    MarkChanged();
}

}  // namespace engine
