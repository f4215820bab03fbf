#include "tools/artgen/Solids.h"

#include <array>

namespace artgen {

namespace {

// Parameter steps in [0, 1] across a face of half-size `half`: dense where the edge rounds.
std::vector<float> FaceSteps(float half, float radius, int segments) {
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
    const Vec3 inner = half - Vec3(radius);
    for (const FaceAxes& f : faces) {
        auto position = [&](float u, float v) {
            Vec3 p(0.0f);
            p[f.normal] = f.sign * half[f.normal];
            p[f.first] = (2.0f * u - 1.0f) * half[f.first];
            p[f.second] = (2.0f * v - 1.0f) * half[f.second];
            if (radius <= 0.0f) return centre + p;
            const Vec3 core = glm::clamp(p, -inner, inner);
            const Vec3 out = p - core;
            return centre + core + (glm::dot(out, out) > 0.0f ? glm::normalize(out) * radius : out);
        };
        AddSurface(mesh, submesh, FaceSteps(half[f.first], radius, segments),
                   FaceSteps(half[f.second], radius, segments), position,
                   [&](Vec3 p) { return p - centre; });
    }
}

void AddRadialSurface(Mesh& mesh, int submesh, int longitudes, int latitudes,
                      const std::function<float(Vec3)>& radius) {
    auto position = [&](float u, float v) {
        const float theta = (1.0f - v) * kPi, phi = u * kTau;
        const Vec3 dir(std::sin(theta) * std::cos(phi), std::cos(theta),
                       std::sin(theta) * std::sin(phi));
        return dir * radius(dir);
    };
    AddSurface(mesh, submesh, longitudes, latitudes, position);
}

void AddRadialSurfaceAroundZ(Mesh& mesh, int submesh, int longitudes, int latitudes,
                             const std::function<float(Vec3)>& radius) {
    auto position = [&](float u, float v) {
        const float theta = (1.0f - v) * kPi, phi = u * kTau;
        const Vec3 dir(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                       std::cos(theta));
        return dir * radius(dir);
    };
    AddSurface(mesh, submesh, longitudes, latitudes, position);
}

void AddTorus(Mesh& mesh, int submesh, float major, float minor, int around, int tube) {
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
