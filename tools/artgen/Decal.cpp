#include "tools/artgen/Decal.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace artgen {

namespace {

struct Hit {
    float z;
    Vec3 normal;
};

// The first crossing of the line through (x, y) along z with the surface, seen from `facing`.
std::optional<Hit> CastAlongZ(const Mesh& mesh, const std::vector<std::uint32_t>& surface, Vec2 xy,
                              Facing facing) {
    std::optional<Hit> best;
    for (std::size_t t = 0; t + 2 < surface.size(); t += 3) {
        const Vertex& a = mesh.vertices[surface[t]];
        const Vertex& b = mesh.vertices[surface[t + 1]];
        const Vertex& c = mesh.vertices[surface[t + 2]];
        // Barycentric coordinates of (x, y) in the triangle's projection on the xy plane.
        const Vec2 pa(a.position), pb(b.position), pc(c.position);
        const float det = (pb.y - pc.y) * (pa.x - pc.x) + (pc.x - pb.x) * (pa.y - pc.y);
        if (std::abs(det) < 1e-12f) continue;
        const float wa = ((pb.y - pc.y) * (xy.x - pc.x) + (pc.x - pb.x) * (xy.y - pc.y)) / det;
        const float wb = ((pc.y - pa.y) * (xy.x - pc.x) + (pa.x - pc.x) * (xy.y - pc.y)) / det;
        const float wc = 1.0f - wa - wb;
        constexpr float kEdge = -1e-6f;
        if (wa < kEdge || wb < kEdge || wc < kEdge) continue;
        const float z = wa * a.position.z + wb * b.position.z + wc * c.position.z;
        const bool nearer = !best || (facing == Facing::Front ? z < best->z : z > best->z);
        if (nearer) best = Hit{z, glm::normalize(wa * a.normal + wb * b.normal + wc * c.normal)};
    }
    return best;
}

struct Corner {
    Vec3 position;
    Vec3 normal;
};

// Keeps the part of the polygon where `inside` (a signed distance, >= 0 inside) holds.
std::vector<Corner> ClipBy(const std::vector<Corner>& polygon,
                           const std::function<float(Vec3)>& inside) {
    std::vector<Corner> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Corner& p = polygon[i];
        const Corner& q = polygon[(i + 1) % polygon.size()];
        const float dp = inside(p.position), dq = inside(q.position);
        if (dp >= 0.0f) out.push_back(p);
        if ((dp >= 0.0f) != (dq >= 0.0f)) {
            const float t = dp / (dp - dq);
            out.push_back({glm::mix(p.position, q.position, t), glm::mix(p.normal, q.normal, t)});
        }
    }
    return out;
}

std::vector<Corner> ClipToSquare(std::vector<Corner> polygon, Vec2 lo, Vec2 hi) {
    polygon = ClipBy(polygon, [&](Vec3 p) { return p.x - lo.x; });
    polygon = ClipBy(polygon, [&](Vec3 p) { return hi.x - p.x; });
    polygon = ClipBy(polygon, [&](Vec3 p) { return p.y - lo.y; });
    return ClipBy(polygon, [&](Vec3 p) { return hi.y - p.y; });
}

}  // namespace

void AddDecal(Mesh& mesh, int decalSubmesh, const std::vector<std::uint32_t>& surface,
              const DecalPatch& patch, Facing facing) {
    const float side = facing == Facing::Front ? -1.0f : 1.0f;
    const Vec2 lo = patch.centre - Vec2(patch.half), hi = patch.centre + Vec2(patch.half);
    // Cut pieces of neighbouring facets meet at the same corners: one vertex each, so a
    // renderer shades every corner once.
    std::map<std::array<long, 8>, std::uint32_t> welded;
    auto vertex = [&](const Vertex& v) {
        auto q = [](float x) { return std::lround(double(x) * 1e5); };
        const std::array<long, 8> key{q(v.position.x), q(v.position.y), q(v.position.z),
                                      q(v.normal.x),   q(v.normal.y),   q(v.normal.z),
                                      q(v.uv.x),       q(v.uv.y)};
        auto [it, added] = welded.emplace(key, 0u);
        if (added) it->second = mesh.Add(v);
        return it->second;
    };
    for (std::size_t t = 0; t + 2 < surface.size(); t += 3) {
        std::vector<Corner> polygon;
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = mesh.vertices[surface[t + std::size_t(k)]];
            polygon.push_back({v.position, v.normal});
        }
        const Vec3 face = glm::cross(polygon[1].position - polygon[0].position,
                                     polygon[2].position - polygon[0].position);
        if (face.z * side <= 0.0f) continue;  // faces the other way
        polygon = ClipToSquare(polygon, lo, hi);
        if (polygon.size() < 3) continue;
        Vec3 centroid(0.0f);
        for (const Corner& c : polygon)
            centroid += c.position / float(polygon.size());
        // Only the layer seen from this side: a facet behind a spike stays bare.
        const std::optional<Hit> first = CastAlongZ(mesh, surface, Vec2(centroid), facing);
        if (!first || std::abs(first->z - centroid.z) > 1e-4f) continue;
        std::vector<std::uint32_t> ids;
        for (const Corner& c : polygon) {
            Vec3 normal = glm::normalize(c.normal);
            // A normal facing away from the viewer would lift the decal into the body.
            if (normal.z * side <= 0.0f) normal = Vec3(0.0f, 0.0f, side);
            Vec2 uv = (Vec2(c.position) - lo) / (hi - lo);
            // The game's loader mirrors z: the file's +z patch faces the camera and reads with
            // u along +x. The -z patch shows when a body has turned half round about y (the
            // merge wobble ends there), so its u runs along -x and the number still reads the
            // right way round.
            if (facing == Facing::Front) uv.x = 1.0f - uv.x;
            ids.push_back(vertex({c.position + normal * patch.lift, normal,
                                  glm::clamp(uv, Vec2(0.0f), Vec2(1.0f))}));
        }
        for (std::size_t i = 1; i + 1 < ids.size(); ++i)
            mesh.AddTriangle(decalSubmesh, ids[0], ids[i], ids[i + 1]);
    }
}

void AddFrontAndBackDecals(Mesh& mesh, int decalSubmesh, int bodySubmesh, const DecalPatch& patch) {
    const std::vector<std::uint32_t> surface = mesh.submeshes.at(std::size_t(bodySubmesh)).indices;
    AddDecal(mesh, decalSubmesh, surface, patch, Facing::Front);
    AddDecal(mesh, decalSubmesh, surface, patch, Facing::Back);
}

}  // namespace artgen
