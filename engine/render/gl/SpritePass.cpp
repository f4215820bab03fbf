/*
 * Draws the scene's sprites as blended triangles, back to front, in as few draw calls as their
 * order allows. Draw runs the steps in a fixed order: Collect fills and sorts m_items, Build turns
 * them into world-space vertices, indices and runs of equal texture, and then one upload serves a
 * draw call per run. These lists are members that are cleared and refilled on each call, so
 * nothing in them carries over to the next view.
 */
#include "engine/render/gl/SpritePass.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/GlCheck.h"
#include "engine/render/gl/TextureCache.h"

namespace engine::gl {

namespace {

// Whether any of the sprite can be in the picture (a sphere around its rectangle).
bool InView(const FrameView& view, const SpriteRenderer& r) {
    // Needs a sprite to be set; Collect checks that before asking.
    const Rect b = r.sprite->Bounds();
    const Vector2 flip(r.flipX ? -1.0f : 1.0f, r.flipY ? -1.0f : 1.0f);
    // Flipping mirrors about the sprite's local origin, not its middle, so the centre moves as
    // well: bounds from x = 0 to 2 have their centre at 1, and at -1 once flipped.
    const Vector2 centre = Vector2(b.x + b.width * 0.5f, b.y + b.height * 0.5f) * flip;
    const Matrix4 model = r.GetTransform().LocalToWorld();
    const glm::mat3 linear(model);
    // The longest axis keeps the sphere large enough under uneven scale: a 3 by 4 rectangle has a
    // half diagonal of 2.5, and a scale of (1, 3, 1) makes the radius 7.5.
    const float scale =
        std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
    const float radius = glm::length(Vector2(b.width, b.height)) * 0.5f * scale;
    return view.SeesSphere(Vector3(model * Vector4(centre, 0.0f, 1.0f)), radius);
}

}  // namespace

void SpritePass::Draw(GpuResources& gpu, const FrameView& view, RenderStats& stats) {
    Collect(view, stats);
    if (m_items.empty()) return;
    Build(gpu, view);
    // Items can be left without geometry, as AddSprite may add nothing.
    if (m_indices.empty()) return;

    gpu.picture->Use();
    GL_CALL(glUniformMatrix4fv(gpu.picture->Uniform("u_matrix"), 1, GL_FALSE,
                               &view.viewProjection[0][0]));
    GL_CALL(glUniform1i(gpu.picture->Uniform("u_texture"), 0));
    GL_CALL(glActiveTexture(GL_TEXTURE0));
    // Depth is tested so that nearer meshes hide sprites, but not written, or a sprite's
    // transparent pixels would hide what is drawn behind them later.
    GL_CALL(glEnable(GL_DEPTH_TEST));
    GL_CALL(glDepthMask(GL_FALSE));
    GL_CALL(glEnable(GL_BLEND));
    // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where GL_SRC_ALPHA would give 0.5.
    GL_CALL(
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
    gpu.pictures.Upload(m_vertices, m_indices);
    for (const Run& run : m_runs) {
        GL_CALL(glBindTexture(GL_TEXTURE_2D, run.texture));
        gpu.pictures.Draw(run.firstIndex, run.count, 0);
        ++stats.drawCalls;
        ++stats.spriteDrawCalls;
    }
    stats.sprites += static_cast<int>(m_items.size());
    // glClear obeys the depth mask too, so with writes left off a later depth clear would do
    // nothing.
    GL_CALL(glDepthMask(GL_TRUE));
    GL_CALL(glBindVertexArray(0));
}

void SpritePass::Collect(const FrameView& view, RenderStats& stats) {
    m_items.clear();
    std::size_t sequence = 0;
    for (const SpriteRenderer* r : RenderScene::SpriteRenderers().Items()) {
        if (!r->IsAlive() || !r->sprite || !view.DrawsLayer(r->GetGameObject().Layer()) ||
            !view.Draws(r) || HasNothingToShow(r->sprite->texture))
            continue;
        if (!InView(view, *r)) {
            ++stats.culled;
            continue;
        }
        m_items.push_back(Item{r, view.Depth(r->GetTransform().Position()), sequence++});
    }
    // Lower sortingOrder first, then greater depth, then scene order. Items of (order, depth) (0,
    // 5), (1, 20) and (0, 9) are drawn as (0, 9), (0, 5), (1, 20). std::sort is not stable, so
    // without the sequence equal sprites could swap places between frames.
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
}

void SpritePass::Build(GpuResources& gpu, const FrameView& view) {
    m_vertices.clear();
    m_indices.clear();
    m_runs.clear();
    for (const Item& item : m_items) {
        const auto firstIndex = static_cast<std::uint32_t>(m_indices.size());
        AddSprite(*item.renderer);
        const auto count = static_cast<std::uint32_t>(m_indices.size()) - firstIndex;
        if (count == 0) continue;
        const GLuint texture = gpu.textures.Get(item.renderer->sprite->texture, view.frame);
        // Only neighbours are merged, since joining others would break the drawing order: textures
        // A, A, B, A make three runs. A run's indices stay contiguous because skipped sprites
        // added none.
        if (!m_runs.empty() && m_runs.back().texture == texture)
            m_runs.back().count += count;
        else
            m_runs.push_back(Run{texture, firstIndex, count});
    }
}

// The sprite's own mesh (a quad unless it has a tighter one), flipped and placed in the world.
void SpritePass::AddSprite(const SpriteRenderer& r) {
    const Sprite& s = *r.sprite;
    std::vector<Vector2> quad, quadUv;
    // These point at the sprite's own arrays, or at the local quad below, so a sprite with its own
    // mesh is not copied.
    const std::vector<Vector2>* positions = &s.vertices;
    const std::vector<Vector2>* uvs = &s.uv;
    std::vector<std::uint16_t> quadIndices;
    const std::vector<std::uint16_t>* indices = &s.triangles;
    // A mesh without one uv per vertex is unusable, so the whole bounds are drawn as two triangles
    // instead.
    if (s.vertices.empty() || s.uv.size() != s.vertices.size()) {
        const Rect b = s.Bounds();
        const Vector4 uv = s.OuterUV();
        quad = {{b.x, b.y},
                {b.x, b.y + b.height},
                {b.x + b.width, b.y + b.height},
                {b.x + b.width, b.y}};
        quadUv = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
        quadIndices = {0, 1, 2, 2, 3, 0};
        positions = &quad;
        uvs = &quadUv;
        indices = &quadIndices;
    }
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    const auto vertexCount = positions->size();
    // Checked before anything is appended, so a bad index leaves the shared arrays as they were
    // and Build sees a count of 0.
    if (std::any_of(indices->begin(), indices->end(),
                    [&](std::uint16_t i) { return i >= vertexCount; }))
        return;
    const Matrix4 model = r.GetTransform().LocalToWorld();
    const Color32 color = ToColor32(r.color);
    const Vector2 flip(r.flipX ? -1.0f : 1.0f, r.flipY ? -1.0f : 1.0f);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const Vector2 p = (*positions)[i] * flip;
        m_vertices.push_back(UIVertex{Vector3(model * Vector4(p, 0.0f, 1.0f)), color, (*uvs)[i]});
    }
    // Indices count from the sprite's first vertex, so they are moved up by base: a second quad
    // after a first gets 4, 5, 6, 6, 7, 4. The sum is 32 bits wide, so the batch may pass 65,535
    // vertices.
    for (std::uint16_t i : *indices)
        m_indices.push_back(base + i);
}

}  // namespace engine::gl
