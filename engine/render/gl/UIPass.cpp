/*
 * Draws UI batches in list order, blended over the target without depth testing. Gather joins the
 * usable batches into one vertex and one index array, uploaded once, and Draw then issues one call
 * per batch with its own scissor and texture. The ranges point into the caller's list, which must
 * stay unchanged until Draw returns. Blending is left on and depth testing off afterwards.
 */
#include "engine/render/gl/UIPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/gl/GlCheck.h"
#include "engine/render/gl/TextureCache.h"

namespace engine::gl {

void UIPass::Draw(GpuResources& gpu, const UIDrawList& list, Vector2 screenSize, int frame,
                  RenderStats& stats, std::vector<PixelRect>* drawn) {
    Gather(list);
    if (m_ranges.empty()) return;
    // Target pixels per screen unit: a target 1920 wide for a screen of 960 gives 2. The floor of
    // 1 avoids dividing by zero.
    const Vector2 scale(static_cast<float>(gpu.target.Width()) / std::max(screenSize.x, 1.0f),
                        static_cast<float>(gpu.target.Height()) / std::max(screenSize.y, 1.0f));
    // Screen pixels, bottom-left origin; depth plays no part.
    Matrix4 projection = glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y);
    // Drops the vertices' z, which could otherwise push them outside the clip volume.
    projection[2][2] = 0.0f;

    gpu.picture->Use();
    GL_CALL(glUniformMatrix4fv(gpu.picture->Uniform("u_matrix"), 1, GL_FALSE, &projection[0][0]));
    GL_CALL(glUniform1i(gpu.picture->Uniform("u_texture"), 0));
    GL_CALL(glActiveTexture(GL_TEXTURE0));
    GL_CALL(glDisable(GL_DEPTH_TEST));
    GL_CALL(glEnable(GL_BLEND));
    // Alpha uses GL_ONE so that coverage adds up: 0.5 over 0.5 gives 0.75, where weighting by
    // source alpha again would give 0.5.
    GL_CALL(
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
    gpu.pictures.Upload(m_vertices, m_indices);
    for (const Range& r : m_ranges) {
        if (drawn) drawn->push_back(Bounds(*r.batch, scale));
        Scissor(*r.batch, scale);
        GL_CALL(glBindTexture(GL_TEXTURE_2D, gpu.PictureTexture(r.batch->texture, frame)));
        gpu.pictures.Draw(r.firstIndex, r.count, r.baseVertex);
        ++stats.drawCalls;
        ++stats.uiDrawCalls;
    }
    // A scissor left on would also cut later draws and clears.
    GL_CALL(glDisable(GL_SCISSOR_TEST));
    GL_CALL(glBindVertexArray(0));
}

void UIPass::Gather(const UIDrawList& list) {
    m_vertices.clear();
    m_indices.clear();
    m_ranges.clear();
    for (const UIDrawBatch& b : list) {
        if (b.indices.empty() || b.vertices.empty() || HasNothingToShow(b.texture)) continue;
        const auto vertexCount = b.vertices.size();
        // Once the batches are joined, an index too large would reach into another batch's
        // vertices or past the end. One bad index drops the whole batch.
        if (std::any_of(b.indices.begin(), b.indices.end(),
                        [&](std::uint32_t i) { return i >= vertexCount; })) {
            if (!m_warned)
                Log::Error("Render: skipped a UI batch whose triangles name missing vertices");
            m_warned = true;
            continue;
        }
        // Recorded before appending, while the sizes are still the start offsets. After a batch of
        // 4 vertices and 6 indices, the next has firstIndex 6 and baseVertex 4, so its indices
        // need no rewriting.
        m_ranges.push_back(Range{&b, static_cast<std::uint32_t>(m_indices.size()),
                                 static_cast<std::uint32_t>(b.indices.size()),
                                 static_cast<std::uint32_t>(m_vertices.size())});
        m_vertices.insert(m_vertices.end(), b.vertices.begin(), b.vertices.end());
        m_indices.insert(m_indices.end(), b.indices.begin(), b.indices.end());
    }
}

// Rounds outwards so that partly covered pixels stay in: x 10, width 5 at scale 1.5 spans 15 to
// 22.5 and gives 15 to 23.
PixelRect UIPass::ClipRect(const UIDrawBatch& b, Vector2 scale) {
    return {static_cast<int>(std::floor(b.clipX * scale.x)),
            static_cast<int>(std::floor(b.clipY * scale.y)),
            static_cast<int>(std::ceil((b.clipX + b.clipWidth) * scale.x)),
            static_cast<int>(std::ceil((b.clipY + std::max(b.clipHeight, 0.0f)) * scale.y))};
}

// The batch's triangles within its scissor, a pixel wider all round.
PixelRect UIPass::Bounds(const UIDrawBatch& b, Vector2 scale) {
    // Relies on Gather having dropped batches without vertices.
    Vector2 low(b.vertices.front().position), high(low);
    for (const UIVertex& v : b.vertices) {
        low = glm::min(low, Vector2(v.position));
        high = glm::max(high, Vector2(v.position));
    }
    PixelRect r{static_cast<int>(std::floor(low.x * scale.x)) - 1,
                static_cast<int>(std::floor(low.y * scale.y)) - 1,
                static_cast<int>(std::ceil(high.x * scale.x)) + 1,
                static_cast<int>(std::ceil(high.y * scale.y)) + 1};
    if (b.clipWidth > 0.0f) {
        const PixelRect clip = ClipRect(b, scale);
        // Triangles wholly outside the clip can give x1 below x0 or y1 below y0, a rectangle that
        // covers nothing.
        r = {std::max(r.x0, clip.x0), std::max(r.y0, clip.y0), std::min(r.x1, clip.x1),
             std::min(r.y1, clip.y1)};
    }
    return r;
}

void UIPass::Scissor(const UIDrawBatch& b, Vector2 scale) const {
    // A width of zero or less means no clipping; the test must be turned off because the previous
    // batch may have left it on.
    if (b.clipWidth <= 0.0f) {
        GL_CALL(glDisable(GL_SCISSOR_TEST));
        return;
    }
    const PixelRect clip = ClipRect(b, scale);
    GL_CALL(glEnable(GL_SCISSOR_TEST));
    // glScissor rejects negative sizes with an error and would keep the previous batch's
    // rectangle.
    GL_CALL(glScissor(clip.x0, clip.y0, std::max(clip.x1 - clip.x0, 0),
                      std::max(clip.y1 - clip.y0, 0)));
}
}  // namespace engine::gl
