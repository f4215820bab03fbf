#include "engine/render/gl/StaticLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Fnv1a.h"
#include "engine/render/FrameDigest.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/MeshPass.h"

namespace engine::gl {
namespace {

// A couple of pixels of slack around a footprint (coarser versions of a mesh, rounding in the
// rasterizer), in the units of the view's clip space (-1 to 1 across).
constexpr float kMargin = 0.01f;

// Grows `f` by the point `world` as it lands on the screen; false when the point lies behind
// the eye, where the screen rectangle says nothing.
bool AddPoint(const FrameView& view, Vector3 world, StaticLayer::Footprint& f, bool first) {
    const Vector4 clip = view.viewProjection * Vector4(world, 1.0f);
    if (clip.w <= 1e-4f) return false;
    const Vector2 ndc = Vector2(clip) / clip.w;
    const float depth = view.Depth(world);
    f.min = first ? ndc : glm::min(f.min, ndc);
    f.max = first ? ndc : glm::max(f.max, ndc);
    f.nearest = first ? depth : std::min(f.nearest, depth);
    f.farthest = first ? depth : std::max(f.farthest, depth);
    return true;
}

// The screen rectangle and depths of the corners of `points`; the whole screen, from the eye
// to the farthest point, when any lies behind the eye.
void Enclose(const FrameView& view, const Vector3* points, int count, StaticLayer::Footprint& f) {
    bool whole = false;
    for (int i = 0; i < count; ++i)
        whole |= !AddPoint(view, points[i], f, i == 0);
    if (whole) {
        f.min = Vector2(-2.0f);
        f.max = Vector2(2.0f);
        f.nearest = -1e30f;
        f.farthest = 1e30f;
    }
    f.min -= Vector2(kMargin);
    f.max += Vector2(kMargin);
}

// The eight corners of the cube around a sphere.
void EncloseSphere(const FrameView& view, Vector3 centre, float radius, StaticLayer::Footprint& f) {
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = centre + radius * Vector3((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f,
                                               (i & 4) ? 1.0f : -1.0f);
    Enclose(view, corners, 8, f);
}

}  // namespace

StaticLayer::Plan StaticLayer::Prepare(const FrameView& view, std::uint64_t frameKey) {
    Fnv1a key;
    key.Add(frameKey);
    key.Add(view.viewProjection);
    key.Add(view.cameraPosition);
    key.Add(view.cullingMask);
    key.Add(view.finestDetail);
    key.Add(view.lodTolerance);
    bool changed = key.Value() != m_frameKey;
    m_frameKey = key.Value();

    m_candidates.clear();
    for (auto& [renderer, entry] : m_entries)
        entry.seen = false;
    AddMeshes(view);
    AddSprites(view);
    // What is no longer drawn leaves the picture with it.
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        changed |= it->second.kept;
        it = m_entries.erase(it);
    }
    ResolveConflicts();
    changed |= Settle();

    const bool twiceInARow = changed && m_changedLastFrame;
    m_changedLastFrame = changed;
    if (m_kept.empty() || twiceInARow) {
        m_valid = false;
        return Plan::Direct;
    }
    return changed || !m_valid ? Plan::Rebuild : Plan::Reuse;
}

void StaticLayer::AddMovingRects(int width, int height, std::vector<PixelRect>& rects) const {
    const Vector2 size(static_cast<float>(width), static_cast<float>(height));
    for (const Candidate& c : m_candidates) {
        if (c.keep) continue;
        const Vector2 low = glm::clamp((c.footprint.min * 0.5f + 0.5f) * size, Vector2(0), size);
        const Vector2 high = glm::clamp((c.footprint.max * 0.5f + 0.5f) * size, Vector2(0), size);
        rects.push_back({static_cast<int>(std::floor(low.x)), static_cast<int>(std::floor(low.y)),
                         static_cast<int>(std::ceil(high.x)), static_cast<int>(std::ceil(high.y))});
    }
}

void StaticLayer::Track(const void* renderer, std::uint64_t state, const Footprint& footprint) {
    Entry& entry = m_entries[renderer];
    if (entry.stillFrames > 0 && entry.state == state) {
        entry.stillFrames = std::min(entry.stillFrames + 1, m_stillFrames);
    } else {
        entry.state = state;
        entry.stillFrames = 1;
    }
    entry.seen = true;
    m_candidates.push_back(
        Candidate{renderer, &entry, footprint, entry.stillFrames >= m_stillFrames});
}

void StaticLayer::AddMeshes(const FrameView& view) {
    for (const MeshRenderer* r : RenderScene::MeshRenderers().Items()) {
        if (!r->IsAlive()) continue;
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh || r->MaterialCount() == 0) continue;
        const Mesh& mesh = *filter->mesh;
        const Matrix4 model = r->GetTransform().LocalToWorld();
        const glm::mat3 linear(model);
        const float scale =
            std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        Footprint f;
        EncloseSphere(view, Vector3(model * Vector4(mesh.Extent().centre, 1.0f)),
                      mesh.Extent().radius * scale, f);
        f.depth = view.Depth(Vector3(model[3]));
        const int count = std::min(std::max(mesh.SubMeshCount(), 1), r->MaterialCount());
        for (int i = 0; i < count; ++i)
            (MeshPass::Blends(mesh, *r, i) ? f.blendedMesh : f.opaque) = true;
        Track(r, Digest(*r, mesh), f);
    }
}

void StaticLayer::AddSprites(const FrameView& view) {
    for (const SpriteRenderer* r : RenderScene::SpriteRenderers().Items()) {
        if (!r->IsAlive() || !r->sprite) continue;
        const Rect b = r->sprite->Bounds();
        const Vector2 flip(r->flipX ? -1.0f : 1.0f, r->flipY ? -1.0f : 1.0f);
        const Matrix4 model = r->GetTransform().LocalToWorld();
        Vector3 corners[4];
        for (int i = 0; i < 4; ++i) {
            const Vector2 local((i & 1) ? b.x + b.width : b.x, (i & 2) ? b.y + b.height : b.y);
            corners[i] = Vector3(model * Vector4(local * flip, 0.0f, 1.0f));
        }
        Footprint f;
        Enclose(view, corners, 4, f);
        f.depth = view.Depth(r->GetTransform().Position());
        f.sprite = true;
        f.sortingOrder = r->sortingOrder;
        Track(r, Digest(*r, *r->sprite), f);
    }
}

bool StaticLayer::Conflicts(const Footprint& k, const Footprint& m) {
    if (!(k.blendedMesh || k.sprite) || !k.Overlaps(m)) return false;
    // Drawing everything draws blended things after every opaque surface, and hides them
    // behind nearer ones: a kept one wholly behind a moving body is hidden by it either way.
    if (m.opaque && k.nearest <= m.farthest) return true;
    // Among blended things: sprites after meshes, sprites by sorting order, then each kind
    // from the farthest to the nearest (ties kept conservatively).
    if (m.blendedMesh && (k.sprite || k.depth <= m.depth)) return true;
    if (m.sprite && k.sprite &&
        (k.sortingOrder > m.sortingOrder ||
         (k.sortingOrder == m.sortingOrder && k.depth <= m.depth)))
        return true;
    return false;
}

// A kept thing that conflicts with a moving one moves with it, until it has stood clear for
// as long as a thing that stood still; what it may then conflict with is checked in turn.
void StaticLayer::ResolveConflicts() {
    for (bool again = true; again;) {
        again = false;
        for (Candidate& moving : m_candidates) {
            if (moving.keep) continue;
            for (Candidate& kept : m_candidates) {
                if (!kept.keep || !Conflicts(kept.footprint, moving.footprint)) continue;
                kept.keep = false;
                kept.entry->stillFrames = 1;
                again = true;
            }
        }
    }
}

// Applies this frame's choices; true when the kept set differs from the picture's.
bool StaticLayer::Settle() {
    bool changed = false;
    m_kept.clear();
    for (const Candidate& c : m_candidates) {
        if (c.keep != c.entry->kept) changed = true;
        c.entry->kept = c.keep;
        if (c.keep) m_kept.insert(c.renderer);
    }
    return changed;
}

}  // namespace engine::gl
