// Geometry rebuilt every frame (sprites, UI): UIVertex triangles streamed into one vertex and
// one index buffer, drawn in ranges.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/render/UIDrawList.h"

namespace engine::gl {

class PictureBuffer {
public:
    PictureBuffer();
    ~PictureBuffer();
    PictureBuffer(const PictureBuffer&) = delete;
    PictureBuffer& operator=(const PictureBuffer&) = delete;

    // Replaces the buffers' contents and leaves the vertex array bound.
    void Upload(const std::vector<UIVertex>& vertices, const std::vector<std::uint32_t>& indices);
    // Draws `count` indices from `firstIndex`, whose values count from `baseVertex`.
    void Draw(std::uint32_t firstIndex, std::uint32_t count, std::uint32_t baseVertex) const;

private:
    GLuint m_vao = 0;
    GLuint m_vbo = 0;
    GLuint m_ebo = 0;
    std::size_t m_vertexCapacity = 0;
    std::size_t m_indexCapacity = 0;
};

}  // namespace engine::gl
