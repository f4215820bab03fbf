/*
 * Collects vertices and triangle indices, then hands them out either as an indexed mesh or as a
 * flat triangle list. The quad and stream methods append their vertices first and then go through
 * AddTriangle, which checks each index against the vertices present. Clear empties both buffers
 * together, so stored indices stay valid.
 */
#include "engine/ui/VertexHelper.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::ui {

void VertexHelper::Clear() {
    m_vertices.clear();
    m_indices.clear();
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0) {
    m_vertices.push_back(UIVertex{position, color, uv0});
}

void VertexHelper::AddVert(const UIVertex& vertex) {
    m_vertices.push_back(vertex);
}

// All three indices are checked before any is stored, so a refused triangle leaves the index count
// a multiple of three.
void VertexHelper::AddTriangle(int a, int b, int c) {
    if (!ValidIndex(a) || !ValidIndex(b) || !ValidIndex(c)) {
        Log::Error("UI: triangle (" + std::to_string(a) + ", " + std::to_string(b) + ", " +
                   std::to_string(c) + ") names a vertex that does not exist");
        return;
    }
    m_indices.push_back(static_cast<std::uint32_t>(a));
    m_indices.push_back(static_cast<std::uint32_t>(b));
    m_indices.push_back(static_cast<std::uint32_t>(c));
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    // Taken before the corners are added, as the base of their indices: with 4 vertices present,
    // the triangles are (4, 5, 6) and (6, 7, 4).
    const int first = CurrentVertCount();
    for (const UIVertex& v : quad)
        AddVert(v);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& vertices,
                                     const std::vector<int>& indices) {
    const int first = CurrentVertCount();
    for (const UIVertex& v : vertices)
        AddVert(v);
    // One or two leftover indices are ignored: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        AddTriangle(first + indices[i], first + indices[i + 1], first + indices[i + 2]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    for (std::size_t i = 0; i + 2 < stream.size(); i += 3) {
        // Each triangle gets three vertices of its own; equal corners are not shared.
        const int first = CurrentVertCount();
        AddVert(stream[i]);
        AddVert(stream[i + 1]);
        AddVert(stream[i + 2]);
        AddTriangle(first, first + 1, first + 2);
    }
}

// On a bad index the caller's vertex is left unchanged.
void VertexHelper::PopulateUIVertex(UIVertex& vertex, int i) const {
    if (!ValidIndex(i)) {
        Log::Error("UI: no vertex " + std::to_string(i) + " to read");
        return;
    }
    vertex = m_vertices[static_cast<std::size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int i) {
    if (!ValidIndex(i)) {
        Log::Error("UI: no vertex " + std::to_string(i) + " to write");
        return;
    }
    m_vertices[static_cast<std::size_t>(i)] = vertex;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(m_indices.size());
    // Needs no range check, because AddTriangle admitted only existing vertices. A vertex shared
    // by two triangles comes out twice, so a quad gives 6 entries from 4 vertices.
    for (std::uint32_t i : m_indices)
        stream.push_back(m_vertices[i]);
}

void VertexHelper::FillMesh(std::vector<UIVertex>& vertices,
                            std::vector<std::uint32_t>& indices) const {
    vertices = m_vertices;
    indices = m_indices;
}

}  // namespace engine::ui
