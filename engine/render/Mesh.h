// Triangle meshes in object space.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;

    // Call after changing the arrays, so a renderer uploads them again.
    void MarkChanged() { ++m_version; }
    std::uint64_t Version() const { return m_version; }
    // Axis-aligned bounds of the vertices (min, max).
    std::pair<Vector3, Vector3> Bounds() const;
    void RecalculateNormals();

    mutable std::uint32_t gpuHandle = 0;
    mutable std::uint64_t gpuVersion = 0;

private:
    std::uint64_t m_version = 1;
};

}  // namespace engine
