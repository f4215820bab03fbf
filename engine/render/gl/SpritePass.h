// Draws every enabled SpriteRenderer in the view: by sorting order, then from the farthest to
// the nearest, blended over the scene and hidden behind nearer opaque surfaces. Neighbours in
// that order that share a texture draw together.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/render/RenderStats.h"
#include "engine/render/UIDrawList.h"
#include "engine/render/gl/FrameView.h"
#include "engine/render/gl/GpuResources.h"

namespace engine {
class SpriteRenderer;
}

namespace engine::gl {

class SpritePass {
public:
    void Draw(GpuResources& gpu, const FrameView& view, RenderStats& stats);

private:
    struct Item {
        const SpriteRenderer* renderer;
        float depth;
        std::size_t sequence;
    };
    struct Run {
        GLuint texture;
        std::uint32_t firstIndex;
        std::uint32_t count;
    };

    void Collect(const FrameView& view, RenderStats& stats);
    void Build(GpuResources& gpu, const FrameView& view);
    void AddSprite(const SpriteRenderer& renderer);

    std::vector<Item> m_items;
    std::vector<UIVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<Run> m_runs;
};

}  // namespace engine::gl
