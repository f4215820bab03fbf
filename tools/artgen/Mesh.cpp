/*
 * Builds triangle meshes and then reshapes them one submesh at a time. Generators append vertices
 * with Add and join them by index through AddTriangle, which AddSurface and AddPolygon also use
 * after turning each triangle to face outward. The normals those two store come from the outward
 * direction; SmoothNormals or FlatNormals can later replace them with ones taken from the finished
 * triangles. Submeshes index one shared vertex array, so changing a vertex through one submesh
 * changes it for another that uses it.
 */
#include "tools/artgen/Mesh.h"

#include <cassert>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace artgen {

namespace {

// Not normalized: the length is twice the triangle's area, which AddTriangle uses to spot slivers
// and SmoothNormals uses as a weight.
Vec3 FaceNormal(const Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3& pa = mesh.vertices[a].position;
    return glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
}

// A set, so a vertex shared by several triangles comes up once; TransformSubmesh would otherwise
// move it repeatedly.
std::set<std::uint32_t> VerticesOf(const Submesh& sub) {
    return {sub.indices.begin(), sub.indices.end()};
}

// Positions closer than this count as one point when welding normals.
std::tuple<long, long, long> PositionKey(Vec3 p) {
    constexpr float kGrid = 1e5f;
    return {std::lround(p.x * kGrid), std::lround(p.y * kGrid), std::lround(p.z * kGrid)};
}

// Gives count + 1 evenly spaced values with both ends included: 4 gives 0, 0.25, 0.5, 0.75, 1. The
// count is the divisor, so it must be at least 1.
std::vector<float> Steps(int count) {
    std::vector<float> steps;
    for (int i = 0; i <= count; ++i)
        steps.push_back(float(i) / float(count));
    return steps;
}

}  // namespace

Mesh Mesh::WithSlots(int count) {
    Mesh mesh;
    for (int i = 0; i < count; ++i)
        mesh.submeshes.push_back({"slot" + std::to_string(i), {}});
    return mesh;
}

std::uint32_t Mesh::Add(const Vertex& v) {
    vertices.push_back(v);
    return std::uint32_t(vertices.size() - 1);
}

void Mesh::AddTriangle(int submesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 n = FaceNormal(*this, a, b, c);
    // A squared length under 1e-14 means an area under about 5e-8. This drops the collapsed
    // triangles where a surface row shrinks to a pole; their vertices stay in the mesh, unused.
    if (glm::dot(n, n) < 1e-14f) return;
    auto& indices = submeshes.at(std::size_t(submesh)).indices;
    indices.insert(indices.end(), {a, b, c});
}

std::pair<Vec3, Vec3> Mesh::Bounds() const {
    // Starts inverted so the first point replaces both corners; a mesh without triangles returns
    // this inverted box. Going through the indices leaves out vertices that no triangle uses.
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& sub : submeshes) {
        for (auto i : sub.indices) {
            lo = glm::min(lo, vertices[i].position);
            hi = glm::max(hi, vertices[i].position);
        }
    }
    return {lo, hi};
}

std::uint32_t AddSurface(Mesh& mesh, int submesh, int columns, int rows,
                         const std::function<Vec3(float, float)>& position,
                         const Outward& outward) {
    return AddSurface(mesh, submesh, Steps(columns), Steps(rows), position, outward);
}

std::uint32_t AddSurface(Mesh& mesh, int submesh, const std::vector<float>& us,
                         const std::vector<float>& vs,
                         const std::function<Vec3(float, float)>& position,
                         const Outward& outward) {
    const auto first = std::uint32_t(mesh.vertices.size());
    for (float v : vs)
        for (float u : us)
            mesh.Add({position(u, v), Vec3(0.0f), Vec2(u, v)});
    const auto stride = std::uint32_t(us.size());
    auto wound = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 centre =
            (mesh.vertices[a].position + mesh.vertices[b].position + mesh.vertices[c].position) /
            3.0f;
        // Swapping two corners reverses the winding, so `position` may run its parameters in
        // either direction.
        if (glm::dot(FaceNormal(mesh, a, b, c), outward(centre)) < 0.0f) std::swap(b, c);
        mesh.AddTriangle(submesh, a, b, c);
    };
    // Vertices lie row by row. With 2 columns and first = 0 the stride is 3, so cell c = 1 of row
    // 0 has corners 1, 2, 4, 5 and gives triangles (1, 2, 5) and (1, 5, 4).
    for (std::uint32_t r = 0; r + 1 < vs.size(); ++r) {
        for (std::uint32_t c = 0; c + 1 < us.size(); ++c) {
            const std::uint32_t i00 = first + r * stride + c, i10 = i00 + 1;
            const std::uint32_t i01 = i00 + stride, i11 = i01 + 1;
            wound(i00, i10, i11);
            wound(i00, i11, i01);
        }
    }
    for (std::uint32_t i = first; i < mesh.vertices.size(); ++i) {
        Vertex& v = mesh.vertices[i];
        const Vec3 out = outward(v.position);
        // Where the outward direction is zero, normalizing would divide by zero, so the default
        // normal of Vertex is used.
        v.normal = glm::dot(out, out) > 0.0f ? glm::normalize(out) : Vec3(0.0f, 0.0f, -1.0f);
    }
    return first;
}

void AddPolygon(Mesh& mesh, int submesh, const std::vector<Vec3>& points, Vec3 outward,
                Vec2 uvScale) {
    assert(points.size() >= 3);
    const Vec3 n = glm::normalize(outward);
    // UVs by projection on the polygon's plane, so a texture lies flat across it.
    const Vec3 tangent = glm::normalize(std::abs(n.y) < 0.9f ? glm::cross(Vec3(0, 1, 0), n)
                                                             : glm::cross(n, Vec3(1, 0, 0)));
    // For n = (0, 0, -1) the tangent is (-1, 0, 0) and the bitangent (0, 1, 0), so u is -x and v
    // is y before scaling.
    const Vec3 bitangent = glm::cross(n, tangent);
    std::vector<std::uint32_t> ids;
    for (const Vec3& p : points)
        ids.push_back(
            mesh.Add({p, n, Vec2(glm::dot(p, tangent), glm::dot(p, bitangent)) * uvScale}));
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4. A fan from one corner covers the
    // outline properly only when it is convex.
    for (std::size_t i = 1; i + 1 < ids.size(); ++i) {
        std::uint32_t a = ids[0], b = ids[i], c = ids[i + 1];
        if (glm::dot(FaceNormal(mesh, a, b, c), n) < 0.0f) std::swap(b, c);
        mesh.AddTriangle(submesh, a, b, c);
    }
}

void SmoothNormals(Mesh& mesh, int submesh) {
    const Submesh& sub = mesh.submeshes.at(std::size_t(submesh));
    std::map<std::tuple<long, long, long>, Vec3> sums;
    for (std::size_t t = 0; t + 2 < sub.indices.size(); t += 3) {
        const Vec3 n = FaceNormal(mesh, sub.indices[t], sub.indices[t + 1], sub.indices[t + 2]);
        for (int k = 0; k < 3; ++k)
            sums[PositionKey(mesh.vertices[sub.indices[t + k]].position)] += n;
    }
    for (auto i : VerticesOf(sub)) {
        const Vec3 sum = sums[PositionKey(mesh.vertices[i].position)];
        // Opposite faces can cancel to a zero sum; the vertex then keeps the normal it had.
        if (glm::dot(sum, sum) > 0.0f) mesh.vertices[i].normal = glm::normalize(sum);
    }
}

void FlatNormals(Mesh& mesh, int submesh) {
    Submesh& sub = mesh.submeshes.at(std::size_t(submesh));
    // Collected apart because the loop still reads the old indices. The old vertices stay in the
    // array, unreferenced.
    std::vector<std::uint32_t> flat;
    for (std::size_t t = 0; t + 2 < sub.indices.size(); t += 3) {
        const Vec3 n = glm::normalize(
            FaceNormal(mesh, sub.indices[t], sub.indices[t + 1], sub.indices[t + 2]));
        for (int k = 0; k < 3; ++k) {
            Vertex v = mesh.vertices[sub.indices[t + k]];
            v.normal = n;
            flat.push_back(mesh.Add(v));
        }
    }
    sub.indices = std::move(flat);
}

void AppendSubmesh(Mesh& into, int to, const Mesh& part, int from) {
    // Taken before the insert: with 100 vertices already there, the part's index 3 becomes 103.
    // All of the part's vertices are copied, even those only its other submeshes use.
    const auto offset = std::uint32_t(into.vertices.size());
    into.vertices.insert(into.vertices.end(), part.vertices.begin(), part.vertices.end());
    auto& indices = into.submeshes.at(std::size_t(to)).indices;
    for (auto i : part.submeshes.at(std::size_t(from)).indices)
        indices.push_back(i + offset);
}

void TransformSubmesh(Mesh& mesh, int submesh, const std::function<Vec3(Vec3)>& transform) {
    for (auto i : VerticesOf(mesh.submeshes.at(std::size_t(submesh)))) {
        Vertex& v = mesh.vertices[i];
        const Vec3 moved = transform(v.position);
        // Normals follow the linear part of the transform (rotations, for which this is exact).
        v.normal = glm::normalize(transform(v.position + v.normal * 1e-3f) - moved);
        // Stored last, since the normal above is worked out from the old position.
        v.position = moved;
    }
}

}  // namespace artgen
