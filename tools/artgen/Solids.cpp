/*
 * Appends closed triangle surfaces to one submesh of a mesh the caller passes in. The box, the
 * radial surface and the torus each describe themselves as a position for (u, v) and leave the
 * grid to AddSurface; the box and the torus also hand it a direction pointing out of the solid.
 * The star-shaped hull adds its own vertices instead, one per direction, and takes its triangles
 * from a convex hull grown point by point. The functions share nothing but the mesh.
 */
#include "tools/artgen/Solids.h"

#include <array>
#include <map>

namespace artgen {

namespace {

// Parameter steps in [0, 1] across a face of half-size `half`: dense where the edge rounds.
std::vector<float> FaceSteps(float half, float radius, int segments) {
    // Tangent spacing gives equal angles round the edge once AddRoundedBox pulls the points onto
    // the arc. With half 1, radius 0.5 and one segment the coordinates are -1, -0.5, 0.5, 1, so
    // the steps are 0, 0.25, 0.75, 1.
    std::vector<float> coords;
    if (radius <= 0.0f) {
        coords = {-half, half};
    } else {
        for (int k = 0; k <= segments; ++k)
            coords.push_back(-(half - radius) -
                             radius * std::tan(Radians(45.0f) * float(segments - k) / segments));
        for (int k = segments; k >= 0; --k)
            coords.push_back((half - radius) +
                             radius * std::tan(Radians(45.0f) * float(segments - k) / segments));
    }
    std::vector<float> steps;
    for (float c : coords)
        steps.push_back((c + half) / (2.0f * half));
    return steps;
}

// One face: the axis it is perpendicular to, the side it lies on, and the axes that u and v run
// along.
struct FaceAxes {
    int normal, first, second;
    float sign;
};

}  // namespace

void AddRoundedBox(Mesh& mesh, int submesh, Vec3 centre, Vec3 half, float radius, int segments) {
    const std::array<FaceAxes, 6> faces{{{2, 0, 1, -1.0f},
                                         {2, 0, 1, 1.0f},
                                         {0, 2, 1, -1.0f},
                                         {0, 2, 1, 1.0f},
                                         {1, 0, 2, -1.0f},
                                         {1, 0, 2, 1.0f}}};
    // The radius must not exceed the smallest half-size, or the clamp below would get a lower
    // bound above its upper one.
    const Vec3 inner = half - Vec3(radius);
    for (const FaceAxes& f : faces) {
        auto position = [&](float u, float v) {
            Vec3 p(0.0f);
            p[f.normal] = f.sign * half[f.normal];
            p[f.first] = (2.0f * u - 1.0f) * half[f.first];
            p[f.second] = (2.0f * v - 1.0f) * half[f.second];
            if (radius <= 0.0f) return centre + p;
            // The nearest point of the inner box; the surface lies `radius` away from it. With
            // half 1 and radius 0.25, the edge point (1, 1, 0) has its core at (0.75, 0.75, 0) and
            // moves in to about (0.93, 0.93, 0). On the flat part the offset is already `radius`
            // long, so nothing moves.
            const Vec3 core = glm::clamp(p, -inner, inner);
            const Vec3 out = p - core;
            return centre + core + (glm::dot(out, out) > 0.0f ? glm::normalize(out) * radius : out);
        };
        // The steps depend only on the half-size of their axis, so two faces meeting at an edge
        // sample it at the same points and leave no gap.
        AddSurface(mesh, submesh, FaceSteps(half[f.first], radius, segments),
                   FaceSteps(half[f.second], radius, segments), position,
                   [&](Vec3 p) { return p - centre; });
    }
}

void AddRadialSurface(Mesh& mesh, int submesh, int longitudes, int latitudes,
                      const std::function<float(Vec3)>& radius) {
    auto position = [&](float u, float v) {
        // v runs from the bottom pole (0) to the top one (1). At the poles every u gives the same
        // point, up to rounding.
        const float theta = (1.0f - v) * kPi, phi = u * kTau;
        const Vec3 dir(std::sin(theta) * std::cos(phi), std::cos(theta),
                       std::sin(theta) * std::sin(phi));
        return dir * radius(dir);
    };
    AddSurface(mesh, submesh, longitudes, latitudes, position);
}

namespace {

// The convex hull of points that all lie on it (unit directions), as triangles wound outwards:
// grown one point at a time, each point replacing the faces it sees by a fan to their rim.
std::vector<std::array<std::uint32_t, 3>> HullOfDirections(const std::vector<Vec3>& p) {
    using Face = std::array<std::uint32_t, 3>;
    // True if q lies in front of the face, by its winding. The small threshold makes a point
    // practically on the plane count as unseen.
    auto sees = [&](const Face& f, Vec3 q) {
        const Vec3 n = glm::cross(p[f[1]] - p[f[0]], p[f[2]] - p[f[0]]);
        return glm::dot(n, q - p[f[0]]) > 1e-7f;
    };
    // Turns a face away from the origin, which works only while the origin lies behind it.
    auto outward = [&](Face f) {
        const Vec3 n = glm::cross(p[f[1]] - p[f[0]], p[f[2]] - p[f[0]]);
        if (glm::dot(n, p[f[0]] + p[f[1]] + p[f[2]]) < 0.0f) std::swap(f[1], f[2]);
        return f;
    };
    // A first tetrahedron of points far from coplanar.
    std::uint32_t b = 1, c = 2, d = 3;
    // Needs at least four points. b is the point most nearly opposite p[0], c then spans the
    // largest triangle with them, and d is farthest from that triangle's plane.
    for (std::uint32_t i = 1; i < p.size(); ++i)
        if (glm::dot(p[i], p[0]) < glm::dot(p[b], p[0])) b = i;
    float best = -1.0f;
    for (std::uint32_t i = 1; i < p.size(); ++i) {
        const float area = glm::length(glm::cross(p[b] - p[0], p[i] - p[0]));
        if (i != b && area > best) best = area, c = i;
    }
    best = -1.0f;
    const Vec3 n0 = glm::cross(p[b] - p[0], p[c] - p[0]);
    for (std::uint32_t i = 1; i < p.size(); ++i) {
        const float height = std::abs(glm::dot(n0, p[i] - p[0]));
        if (i != b && i != c && height > best) best = height, d = i;
    }
    std::vector<Face> faces;
    for (Face f : {Face{0, b, c}, Face{0, b, d}, Face{0, c, d}, Face{b, c, d}}) {
        // The sum leaves the fourth corner, which the face must not see. The origin can't serve
        // here, as it may lie outside this first tetrahedron.
        const Vec3 rest = p[0] + p[b] + p[c] + p[d] - p[f[0]] - p[f[1]] - p[f[2]];
        if (sees(f, rest)) std::swap(f[1], f[2]);
        faces.push_back(f);
    }
    for (std::uint32_t i = 0; i < p.size(); ++i) {
        if (i == 0 || i == b || i == c || i == d) continue;
        std::vector<Face> kept;
        // Directed edges of the removed faces. Neighbours run along a shared edge in opposite
        // directions, so an edge without its reverse is on the rim. Removing {0, 1, 2} and {0, 2,
        // 3} cancels 2-0 against 0-2 and leaves four edges, hence four new faces. A point that
        // sees no face changes nothing.
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> rim;
        for (const Face& f : faces) {
            if (!sees(f, p[i])) {
                kept.push_back(f);
                continue;
            }
            for (int e = 0; e < 3; ++e)
                rim[{f[e], f[(e + 1) % 3]}]++;
        }
        for (const auto& [edge, count] : rim)
            if (!rim.count({edge.second, edge.first}))
                kept.push_back(outward({edge.first, edge.second, i}));
        faces = std::move(kept);
    }
    return faces;
}

}  // namespace

void AddStarShapedHull(Mesh& mesh, int submesh, const std::vector<Vec3>& directions,
                       const std::function<float(Vec3)>& radius) {
    // The hull's indices count from the first direction, so they are shifted past the vertices
    // already in the mesh. This needs one vertex per direction, in the same order.
    const auto first = std::uint32_t(mesh.vertices.size());
    for (const Vec3& d : directions)
        mesh.Add({d * radius(d), glm::normalize(d), Vec2(0.0f)});
    // Symmetric sets have four or more points on one plane, where the hull's faces would be
    // ambiguous: a tiny fixed jitter decides them, and the vertices stay where they were asked.
    std::vector<Vec3> jittered;
    for (std::size_t i = 0; i < directions.size(); ++i) {
        // Counting from 1 keeps the first nudge from being zero. Normalising afterwards puts the
        // points back on the unit sphere, as the hull expects.
        const float k = float(i) + 1.0f;
        const Vec3 nudge(std::sin(k * 12.9898f), std::sin(k * 78.233f), std::sin(k * 37.719f));
        jittered.push_back(glm::normalize(directions[i] + nudge * 1e-3f));
    }
    for (const auto& f : HullOfDirections(jittered))
        mesh.AddTriangle(submesh, first + f[0], first + f[1], first + f[2]);
}

void AddTorus(Mesh& mesh, int submesh, float major, float minor, int around, int tube) {
    // The nearest point on the tube's centre line. Outward has to be measured from there: with
    // major 2 and minor 0.5, the inner point (1.5, 0, 0) faces (-0.5, 0, 0), towards the axis. A
    // point on the axis has no nearest one, so +x is picked.
    auto core = [&](Vec3 p) {
        const Vec2 flat(p.x, p.z);
        const float len = glm::length(flat);
        const Vec2 c = len > 0.0f ? flat / len * major : Vec2(major, 0.0f);
        return Vec3(c.x, 0.0f, c.y);
    };
    auto position = [&](float u, float v) {
        const float a = u * kTau, b = v * kTau;
        const Vec3 radial(std::cos(a), 0.0f, std::sin(a));
        return radial * (major + minor * std::cos(b)) + Vec3(0.0f, minor * std::sin(b), 0.0f);
    };
    AddSurface(mesh, submesh, around, tube, position, [&](Vec3 p) { return p - core(p); });
}

}  // namespace artgen
