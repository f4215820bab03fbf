#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One face of the cube: its outward normal and the directions of u and v on it.
struct CubeFace {
    Vector3 normal;
    Vector3 right;
    Vector3 up;
};

constexpr CubeFace kCubeFaces[] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front, towards the camera
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
};

void AddQuad(Mesh& mesh, Vector3 centre, Vector3 normal, Vector3 right, Vector3 up) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vector2& c : corners) {
        mesh.vertices.push_back(centre + right * (c.x - 0.5f) + up * (c.y - 0.5f));
        mesh.normals.push_back(normal);
        mesh.uv.push_back(c);
    }
    // Clockwise as seen from the front, in the world's left-handed axes.
    for (std::uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u})
        mesh.triangles.push_back(base + i);
}

}  // namespace

Mesh Primitives::Cube() {
    Mesh mesh;
    mesh.name = "Cube";
    for (const CubeFace& f : kCubeFaces)
        AddQuad(mesh, f.normal * 0.5f, f.normal, f.right, f.up);
    return mesh;
}

Mesh Primitives::Quad() {
    Mesh mesh;
    mesh.name = "Quad";
    AddQuad(mesh, Vector3(0.0f), {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
    return mesh;
}

Mesh Primitives::Sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh mesh;
    mesh.name = "Sphere";
    constexpr float kPi = 3.14159265358979f;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = v * kPi;  // from the south pole up
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float azimuth = u * 2.0f * kPi;
            // The middle of the texture (u = 0.5) faces the camera, at -z.
            const Vector3 n(-std::sin(polar) * std::sin(azimuth), -std::cos(polar),
                            std::sin(polar) * std::cos(azimuth));
            mesh.vertices.push_back(n * 0.5f);
            mesh.normals.push_back(n);
            mesh.uv.emplace_back(u, v);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * row + s, b = a + row, c = b + 1, d = a + 1;
            for (std::uint32_t i : {a, b, c, c, d, a})
                mesh.triangles.push_back(i);
        }
    }
    return mesh;
}

}  // namespace engine
