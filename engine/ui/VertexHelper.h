// The vertex and index buffer a graphic fills when its mesh is built. Positions are in the
// graphic's local rectangle space (relative to its pivot); the canvas moves them to the screen
// when it batches.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/UIDrawList.h"

namespace engine::ui {

class VertexHelper {
public:
    void Clear();
    int CurrentVertCount() const { return static_cast<int>(m_vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(m_indices.size()); }

    void AddVert(Vector3 position, Color32 color, Vector2 uv0);
    void AddVert(const UIVertex& vertex);
    // Indices into the vertices added so far; a triangle naming a missing vertex is refused.
    void AddTriangle(int a, int b, int c);
    // Four corners in order; two triangles (0, 1, 2) and (2, 3, 0).
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // Vertices with their own indices (relative to the first of them).
    void AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices);
    // Every three vertices make a triangle.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    void PopulateUIVertex(UIVertex& vertex, int i) const;
    void SetUIVertex(const UIVertex& vertex, int i);
    // The mesh as a triangle list: three vertices a triangle, in index order.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Copies the buffer out (what the graphic keeps as its mesh).
    void FillMesh(std::vector<UIVertex>& vertices, std::vector<std::uint32_t>& indices) const;

private:
    bool ValidIndex(int i) const { return i >= 0 && i < CurrentVertCount(); }

    std::vector<UIVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

}  // namespace engine::ui
