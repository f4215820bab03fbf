/*
 * Measures how far two versions of a mesh lie apart and turns such a gap into a size limit.
 * SurfaceDeviation takes the submeshes in pairs, collects their triangles and runs OneWay in both
 * directions, which asks DistanceToSurface for the nearest point on the other surface. Its result
 * is what MaxPixels expects, and MeshSidecar writes the limits out as JSON.
 */
#include "tools/artgen/Lod.h"

#include <algorithm>
#include <limits>

namespace artgen {

namespace {

constexpr float kTolerancePixels = 1.0f;
// A version that does not stray at all may be drawn at any size; this stands for "any".
constexpr int kAnySize = 4096;

struct Triangle {
    Vec3 a, b, c;
    Vec3 lo, hi;
};

std::vector<Triangle> TrianglesOf(const Mesh& mesh, const Submesh& sub) {
    std::vector<Triangle> out;
    for (std::size_t t = 0; t + 2 < sub.indices.size(); t += 3) {
        const Vec3 a = mesh.vertices[sub.indices[t]].position;
        const Vec3 b = mesh.vertices[sub.indices[t + 1]].position;
        const Vec3 c = mesh.vertices[sub.indices[t + 2]].position;
        out.push_back({a, b, c, glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))});
    }
    return out;
}

// The point of triangle abc nearest p (Ericson, Real-Time Collision Detection, 5.1.5).
Vec3 ClosestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    // The order of the tests matters: both ends of an edge are ruled out before the edge itself is
    // tried, and the face comes last, when p projects inside the triangle.
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

float DistanceToSurface(Vec3 p, const std::vector<Triangle>& surface) {
    // The square of this start value overflows to infinity, so the first triangle is not skipped.
    // An empty surface would return it unchanged, which is why SurfaceDeviation passes over
    // submeshes without triangles.
    float best = std::numeric_limits<float>::max();
    for (const Triangle& t : surface) {
        // A triangle whose box is farther than the best so far cannot be nearer.
        const Vec3 outside = glm::max(glm::max(t.lo - p, p - t.hi), Vec3(0.0f));
        if (glm::dot(outside, outside) >= best * best) continue;
        best = std::min(best, glm::length(p - ClosestOnTriangle(p, t.a, t.b, t.c)));
    }
    return best;
}

// The farthest any vertex of `from`'s submesh lies from `to`'s.
float OneWay(const Mesh& from, const Submesh& fromSub, const std::vector<Triangle>& to) {
    float worst = 0.0f;
    // Triangles share vertices, so the indices are made unique first; each vertex left is tested
    // against the whole other surface.
    std::vector<std::uint32_t> seen(fromSub.indices);
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    for (auto i : seen)
        worst = std::max(worst, DistanceToSurface(from.vertices[i].position, to));
    return worst;
}

}  // namespace

float SurfaceDeviation(const Mesh& a, const Mesh& b, const std::vector<int>& decalBase) {
    float worst = 0.0f;
    const std::size_t count = std::min(a.submeshes.size(), b.submeshes.size());
    for (std::size_t s = 0; s < count; ++s) {
        // The list may be shorter than the submeshes; those past its end are measured like bodies.
        if (s < decalBase.size() && decalBase[s] >= 0) continue;
        const auto ta = TrianglesOf(a, a.submeshes[s]);
        const auto tb = TrianglesOf(b, b.submeshes[s]);
        if (ta.empty() || tb.empty()) continue;
        // Both directions are needed: a bump missing from the coarse version shows up from the
        // fine one's vertices, while the coarse vertices may all lie on the fine surface.
        worst = std::max({worst, OneWay(a, a.submeshes[s], tb), OneWay(b, b.submeshes[s], ta)});
    }
    return worst;
}

int MaxPixels(float deviation) {
    // This also keeps a deviation of zero away from the division. A deviation of 0.01 gives 100
    // pixels, and one above 1 truncates to 0.
    if (deviation * kAnySize <= kTolerancePixels) return kAnySize;
    return static_cast<int>(kTolerancePixels / deviation);
}

std::string MeshSidecar(const std::vector<int>& decalBase, const std::vector<LodEntry>& lods) {
    // Appended piece by piece: GCC's Release build mistakes a prepend for an overlapping copy.
    std::string out = "{\"closed\":true,\"decalBase\":[";
    for (std::size_t i = 0; i < decalBase.size(); ++i) {
        // JSON allows no trailing comma, so the separator goes before each item but the first.
        if (i) out += ',';
        out += std::to_string(decalBase[i]);
    }
    out += "],\"lods\":[";
    for (std::size_t i = 0; i < lods.size(); ++i) {
        if (i) out += ',';
        out += "{\"file\":\"";
        out += lods[i].file;
        out += "\",\"maxPixels\":";
        out += std::to_string(lods[i].maxPixels);
        out += '}';
    }
    out += "]}\n";
    return out;
}

}  // namespace artgen
