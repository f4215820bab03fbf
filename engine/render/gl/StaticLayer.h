// What has stood still for a few frames (scenery, walls, a settled pile), drawn once into a
// picture of its own, colour and depth, and reused: each frame starts as a copy of that picture
// and draws only what moves, depth-tested against it. On a renderer that runs on the CPU this
// turns a full board from thousands of triangles and a screen of blended scenery into a copy
// and a few bodies.
//
// The frame must look exactly as if everything were drawn, so a kept thing leaves the picture
// (which is drawn anew) as soon as anything about it changes, and so does the whole picture
// when the camera, the light or the frame's size does. Drawing order matters for what blends:
// something blended that is kept is drawn before what moves, though drawing everything would
// have drawn it after. So a blended thing stays out of the picture wherever it overlaps, on the
// screen, something moving that it could cover (nearer than it, or after it in the order of
// blended things).
//
// Rebuilding costs a full frame and a copy: when the picture would be drawn anew on two frames
// in a row (the camera sweeping, a pile waking), the frame is drawn directly instead.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/gl/FrameView.h"
#include "engine/render/gl/RenderTarget.h"

namespace engine {
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace engine::gl {

class StaticLayer {
public:
    // How this frame is drawn.
    enum class Plan {
        Direct,   // everything, into the frame
        Rebuild,  // what is kept into the picture, then as Reuse
        Reuse,    // the picture copied into the frame, then what moves
    };

    // A thing is kept once it has stood still for `stillFrames` frames.
    explicit StaticLayer(int stillFrames) : m_stillFrames(stillFrames) {}

    // Sorts the scene's meshes and sprites into kept and moving for `view`; `frameKey` sums up
    // all else the picture depends on (size, samples, background, light).
    Plan Prepare(const FrameView& view, std::uint64_t frameKey);
    // The picture is drawn anew before it is used next (the next frame's worst case).
    void Invalidate() { m_valid = false; }
    // Called once the picture holds what is kept now.
    void Built() { m_valid = true; }

    // The renderers drawn into the picture (meshes and sprites).
    const std::unordered_set<const void*>& Kept() const { return m_kept; }
    RenderTarget& Target() { return m_target; }
    // Adds where what moves may draw in a frame of `width` x `height` pixels.
    void AddMovingRects(int width, int height, std::vector<PixelRect>& rects) const;

    // Where a thing may cover pixels and how it is ordered among blended things.
    struct Footprint {
        Vector2 min{0.0f};
        Vector2 max{0.0f};
        float nearest = 0.0f;  // distance in front of the camera
        float farthest = 0.0f;
        float depth = 0.0f;   // the distance blended things are sorted by
        bool opaque = false;  // writes depth (a mesh with opaque surfaces)
        bool blendedMesh = false;
        bool sprite = false;
        int sortingOrder = 0;
        bool Overlaps(const Footprint& o) const {
            return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
        }
    };

private:
    struct Entry {
        std::uint64_t state = 0;
        int stillFrames = 0;
        bool kept = false;
        bool seen = false;
    };
    struct Candidate {
        const void* renderer;
        Entry* entry;
        Footprint footprint;
        bool keep;
    };

    void Track(const void* renderer, std::uint64_t state, const Footprint& footprint);
    void AddMeshes(const FrameView& view);
    void AddSprites(const FrameView& view);
    // Whether kept `k` could end up over moving `m` where drawing everything would not.
    static bool Conflicts(const Footprint& k, const Footprint& m);
    void ResolveConflicts();
    bool Settle();

    std::unordered_map<const void*, Entry> m_entries;
    std::vector<Candidate> m_candidates;
    std::unordered_set<const void*> m_kept;
    RenderTarget m_target;
    int m_stillFrames;
    std::uint64_t m_frameKey = 0;
    bool m_valid = false;
    bool m_changedLastFrame = false;
};

}  // namespace engine::gl
