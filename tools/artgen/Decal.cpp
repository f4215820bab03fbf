#include "tools/artgen/Decal.h"

#include <cassert>
#include <limits>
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

}  // namespace

void AddDecal(Mesh& mesh, int decalSubmesh, const std::vector<std::uint32_t>& surface,
              const DecalPatch& patch, Facing facing) {
    const float side = facing == Facing::Front ? -1.0f : 1.0f;
    std::vector<float> steps;
    for (int i = 0; i <= patch.cells; ++i)
        steps.push_back(float(i) / float(patch.cells));
    std::vector<Vec3> normals;
    auto drape = [&](float u, float v) {
        const Vec2 xy = patch.centre + patch.half * Vec2(2.0f * u - 1.0f, 2.0f * v - 1.0f);
        const std::optional<Hit> hit = CastAlongZ(mesh, surface, xy, facing);
        assert(hit && "the decal must lie within the body's outline");
        Vec3 normal = hit->normal;
        // A normal facing away from the viewer would lift the decal into the body.
        if (normal.z * side <= 0.0f) normal = Vec3(0.0f, 0.0f, side);
        normals.push_back(normal);
        return Vec3(xy, hit->z) + normal * patch.lift;
    };
    const std::uint32_t first = AddSurface(mesh, decalSubmesh, steps, steps, drape,
                                           [&](Vec3) { return Vec3(0.0f, 0.0f, side); });
    // The game's loader mirrors z: the file's +z patch faces the camera and reads with u along
    // +x. The -z patch shows when a body has turned half round about y (the merge wobble ends
    // there), so its u runs along -x and the number still reads the right way round.
    for (std::size_t i = 0; i < normals.size(); ++i) {
        mesh.vertices[first + i].normal = normals[i];
        if (facing == Facing::Front)
            mesh.vertices[first + i].uv.x = 1.0f - mesh.vertices[first + i].uv.x;
    }
}

void AddFrontAndBackDecals(Mesh& mesh, int decalSubmesh, int bodySubmesh, const DecalPatch& patch) {
    const std::vector<std::uint32_t> surface = mesh.submeshes.at(std::size_t(bodySubmesh)).indices;
    AddDecal(mesh, decalSubmesh, surface, patch, Facing::Front);
    AddDecal(mesh, decalSubmesh, surface, patch, Facing::Back);
}

}  // namespace artgen
