/*
 * Turns the active canvases, bottom first, into one list of draw batches. Each canvas is first
 * fitted to the screen, then its dirty meshes are rebuilt, and only then are its graphics
 * appended, since batches copy the finished vertices. Both passes skip invisible subtrees, so a
 * dirty graphic in one stays dirty until it shows.
 */
#include "engine/ui/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
namespace {

// Building one text can grow a glyph atlas and so invalidate the UVs of texts built before it in
// the same pass; a few rounds settle it before anything is batched.
constexpr int kMaxRebuildRounds = 4;

void RebuildMeshes(Canvas& canvas) {
    // A round that rebuilds nothing ends the loop early; after the fourth, building goes on with
    // the meshes as they are.
    for (int round = 0; round < kMaxRebuildRounds; ++round) {
        bool rebuilt = false;
        CanvasWalker::Walk(canvas, true, [&](Graphic& g, const WalkState&) {
            if (!g.VerticesDirty()) return;
            g.Rebuild();
            rebuilt = true;
        });
        if (!rebuilt) return;
    }
}

std::uint8_t Scale(std::uint8_t channel, float factor) {
    // Clamping comes before the cast, so a tint above 1 saturates instead of wrapping: 200 at 1.5
    // gives 255, and 255 at 0.5 rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel * factor, 0.0f, 255.0f)));
}

bool SameClip(const UIDrawBatch& b, const WalkState& s) {
    // Width 0 marks a batch without a clip; clipped graphics never have it, because the walk skips
    // empty clip rectangles.
    if (!s.clipped) return b.clipWidth == 0.0f;
    return b.clipX == s.clip.x && b.clipY == s.clip.y && b.clipWidth == s.clip.width &&
           b.clipHeight == s.clip.height;
}

UIDrawBatch& BatchFor(UIDrawList& list, const Texture* texture, const WalkState& s) {
    // Only the last batch may grow: joining an earlier one would draw this graphic beneath those
    // in between.
    if (!list.empty() && list.back().texture == texture && SameClip(list.back(), s))
        return list.back();
    UIDrawBatch& b = list.emplace_back();
    b.texture = texture;
    if (s.clipped) {
        b.clipX = s.clip.x;
        b.clipY = s.clip.y;
        b.clipWidth = s.clip.width;
        b.clipHeight = s.clip.height;
    }
    return b;
}

void Append(UIDrawList& list, Graphic& g, const WalkState& s) {
    const auto& vertices = g.Vertices();
    const auto& indices = g.Indices();
    if (vertices.empty() || indices.empty()) return;
    const Color tint = g.Tint();
    UIDrawBatch& batch = BatchFor(list, g.MainTexture(), s);
    // Mesh indices start at 0, so they shift by the vertices already batched: after 4 vertices, 0,
    // 1, 2 become 4, 5, 6.
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    for (const UIVertex& v : vertices) {
        UIVertex out = v;
        out.position = Vector3(s.world * Vector4(v.position, 1.0f));
        out.color = Color32{Scale(v.color.r, tint.r), Scale(v.color.g, tint.g),
                            Scale(v.color.b, tint.b), Scale(v.color.a, tint.a * s.alpha)};
        batch.vertices.push_back(out);
    }
    for (std::uint32_t i : indices)
        batch.indices.push_back(base + i);
}

}  // namespace

UIDrawList DrawListBuilder::Build() {
    UIDrawList list;
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        canvas->UpdateScreenRect();
        RebuildMeshes(*canvas);
        CanvasWalker::Walk(*canvas, true,
                           [&](Graphic& g, const WalkState& s) { Append(list, g, s); });
    }
    return list;
}

}  // namespace engine::ui
