// Triangle meshes being modelled: vertices with normals and UVs, and submeshes by material
// slot, written out in the order the game binds its materials (slot0, slot1, ...).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/Math.h"

namespace artgen {

// How finely a body is modelled: Fine for pictures and for bodies drawn large; Medium, Small and
// Tiny are the coarser levels of detail the game draws while a body is small on screen.
enum class Detail { Fine, Medium, Small, Tiny };

template <class T>
T ByDetail(Detail detail, T fine, T medium, T small, T tiny) {
    switch (detail) {
        case Detail::Fine:
            return fine;
        case Detail::Medium:
            return medium;
        case Detail::Small:
            return small;
        default:
            return tiny;
    }
}

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 0.0f, -1.0f};
    Vec2 uv{0.0f};
};

struct Submesh {
    std::string material;
    std::vector<std::uint32_t> indices;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<Submesh> submeshes;

    // A mesh with submeshes slot0 .. slot(count - 1).
    static Mesh WithSlots(int count);
    std::uint32_t Add(const Vertex& v);
    // Adds a triangle, skipping slivers. Triangles wind so that cross(b - a, c - a) points
    // out of the surface, the way the engine recomputes normals.
    void AddTriangle(int submesh, std::uint32_t a, std::uint32_t b, std::uint32_t c);
    std::pair<Vec3, Vec3> Bounds() const;
};

// The outward direction of a surface near a point, used to wind its triangles.
using Outward = std::function<Vec3(Vec3)>;
inline Vec3 FromOrigin(Vec3 p) {
    return p;
}

// A surface from a parameter square: `position(u, v)` for u, v in [0, 1], with `columns` ×
// `rows` cells and the parameters as UVs. Returns the index of its first vertex.
std::uint32_t AddSurface(Mesh& mesh, int submesh, int columns, int rows,
                         const std::function<Vec3(float, float)>& position,
                         const Outward& outward = FromOrigin);
// The same over explicit parameter values (for cells packed where the surface bends).
std::uint32_t AddSurface(Mesh& mesh, int submesh, const std::vector<float>& us,
                         const std::vector<float>& vs,
                         const std::function<Vec3(float, float)>& position,
                         const Outward& outward = FromOrigin);
// A convex polygon of points in order (either way round), as a fan.
void AddPolygon(Mesh& mesh, int submesh, const std::vector<Vec3>& points, Vec3 outward,
                Vec2 uvScale = Vec2(1.0f));

// Normals averaged over the triangles meeting at each position (vertices at the same place
// share one normal, so seams and poles shade smoothly).
void SmoothNormals(Mesh& mesh, int submesh);
// One normal per triangle: each triangle gets its own vertices (cut-gem facets).
void FlatNormals(Mesh& mesh, int submesh);
// Copies the triangles of `part`'s submesh `from` into `into`'s submesh `to`.
void AppendSubmesh(Mesh& into, int to, const Mesh& part, int from);
// Applies `transform` to the positions and normals of the vertices of a submesh.
void TransformSubmesh(Mesh& mesh, int submesh, const std::function<Vec3(Vec3)>& transform);

}  // namespace artgen
