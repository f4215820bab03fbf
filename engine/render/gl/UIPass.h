// Draws the UI over the finished scene: each batch of the draw list in order, with its texture
// (white when it has none; a camera's picture for a RenderTexture), blended, clipped to its scissor
// rectangle when it has one. The UI lays out in screen pixels; the frame may be another size (a
// screenshot size), so positions and scissors are scaled to it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderStats.h"
#include "engine/render/UIDrawList.h"
#include "engine/render/gl/GpuResources.h"

namespace engine::gl {

class UIPass {
public:
    // With `drawn`, adds to it where the batches may change pixels of the frame.
    void Draw(GpuResources& gpu, const UIDrawList& list, Vector2 screenSize, int frame,
              RenderStats& stats, std::vector<PixelRect>* drawn = nullptr);

private:
    struct Range {
        const UIDrawBatch* batch;
        std::uint32_t firstIndex;
        std::uint32_t count;
        std::uint32_t baseVertex;
    };

    void Gather(const UIDrawList& list);
    void Scissor(const UIDrawBatch& batch, Vector2 scale) const;
    static PixelRect ClipRect(const UIDrawBatch& batch, Vector2 scale);
    static PixelRect Bounds(const UIDrawBatch& batch, Vector2 scale);

    std::vector<UIVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<Range> m_ranges;
    bool m_warned = false;
};

}  // namespace engine::gl
