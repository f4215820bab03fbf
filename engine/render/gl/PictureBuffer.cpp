/*
 * Streams UIVertex triangles to the GPU and draws ranges of them. The constructor records the
 * vertex layout once in a vertex array; each Upload then replaces the contents of both buffers,
 * and the Draw calls after it pick out index ranges. Draw binds nothing itself, so the vertex
 * array Upload left bound must still be current.
 */
#include "engine/render/gl/PictureBuffer.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/gl/GlCheck.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine::gl {
namespace {

// Grows in steps so a UI that changes a little each frame does not reallocate each frame.
std::size_t Capacity(std::size_t needed, std::size_t current) {
    // Counts elements, not bytes, and does not shrink. A need of 2000 above the current capacity
    // reserves 3000, and a need of 100 from empty reserves 1024.
    if (needed <= current) return current;
    return std::max<std::size_t>(needed + needed / 2, 1024);
}

}  // namespace

PictureBuffer::PictureBuffer() {
    GL_CALL(glGenVertexArrays(1, &m_vao));
    GL_CALL(glGenBuffers(1, &m_vbo));
    GL_CALL(glGenBuffers(1, &m_ebo));
    GL_CALL(glBindVertexArray(m_vao));
    GL_CALL(glBindBuffer(GL_ARRAY_BUFFER, m_vbo));
    // The vertex array remembers this binding, so it must be bound first.
    GL_CALL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ebo));
    const auto stride = static_cast<GLsizei>(sizeof(UIVertex));
    GL_CALL(glEnableVertexAttribArray(kPosition));
    GL_CALL(glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(UIVertex, position))));
    GL_CALL(glEnableVertexAttribArray(kPictureColor));
    // Four bytes normalised to 0..1 floats: 255 arrives in the shader as 1.0.
    GL_CALL(glVertexAttribPointer(kPictureColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<void*>(offsetof(UIVertex, color))));
    GL_CALL(glEnableVertexAttribArray(kPictureUv));
    GL_CALL(glVertexAttribPointer(kPictureUv, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(UIVertex, uv0))));
    GL_CALL(glBindVertexArray(0));
}

PictureBuffer::~PictureBuffer() {
    glDeleteVertexArrays(1, &m_vao);
    glDeleteBuffers(1, &m_vbo);
    glDeleteBuffers(1, &m_ebo);
}

void PictureBuffer::Upload(const std::vector<UIVertex>& vertices,
                           const std::vector<std::uint32_t>& indices) {
    // Brings the index buffer with it. The GL_ARRAY_BUFFER binding is not part of a vertex array,
    // so the vertex buffer is bound separately.
    GL_CALL(glBindVertexArray(m_vao));
    GL_CALL(glBindBuffer(GL_ARRAY_BUFFER, m_vbo));
    m_vertexCapacity = Capacity(vertices.size(), m_vertexCapacity);
    m_indexCapacity = Capacity(indices.size(), m_indexCapacity);
    // Orphaning the old storage lets the GPU finish the last frame while this one is written.
    GL_CALL(glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(m_vertexCapacity * sizeof(UIVertex)), nullptr,
                         GL_STREAM_DRAW));
    GL_CALL(glBufferSubData(GL_ARRAY_BUFFER, 0,
                            static_cast<GLsizeiptr>(vertices.size() * sizeof(UIVertex)),
                            vertices.data()));
    GL_CALL(glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(m_indexCapacity * sizeof(std::uint32_t)), nullptr,
                         GL_STREAM_DRAW));
    // Only the used part is written; what lies beyond it up to the capacity is undefined and must
    // not be drawn.
    GL_CALL(glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                            static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                            indices.data()));
}

void PictureBuffer::Draw(std::uint32_t firstIndex, std::uint32_t count,
                         std::uint32_t baseVertex) const {
    // The offset is in bytes, so firstIndex 6 starts at byte 24. GL adds baseVertex to each index
    // read: index 2 with a base of 100 fetches vertex 102, so lists joined in one buffer can each
    // count from zero.
    GL_CALL(glDrawElementsBaseVertex(
        GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(firstIndex) * sizeof(std::uint32_t)),
        static_cast<GLint>(baseVertex)));
}

}  // namespace engine::gl
