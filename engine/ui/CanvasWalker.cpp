#include "engine/ui/CanvasWalker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

void ApplyGroups(const GameObject& go, WalkState& state) {
    const auto groups = go.GetComponents<CanvasGroup>();
    for (const CanvasGroup* g : groups) {
        if (g->Enabled() && g->IgnoreParentGroups()) {
            state.alpha = 1.0f;
            state.blocksRaycasts = true;
        }
    }
    for (const CanvasGroup* g : groups) {
        if (!g->Enabled()) continue;
        state.alpha *= g->Alpha();
        state.blocksRaycasts = state.blocksRaycasts && g->BlocksRaycasts();
    }
}

engine::Rect ScreenBounds(const RectTransform& rt, const Matrix4& world) {
    const engine::Rect r = rt.Rect();
    Vector2 lo(world * Vector4(r.x, r.y, 0.0f, 1.0f));
    Vector2 hi = lo;
    for (Vector2 corner : {Vector2(r.x, r.y + r.height), Vector2(r.x + r.width, r.y),
                           Vector2(r.x + r.width, r.y + r.height)}) {
        const Vector2 p(world * Vector4(corner, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
    const Vector2 lo = glm::max(a.Min(), b.Min());
    const Vector2 hi = glm::max(lo, glm::min(a.Max(), b.Max()));
    return engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ApplyMasks(const GameObject& go, WalkState& state) {
    const auto* rt = dynamic_cast<const RectTransform*>(&go.GetTransform());
    if (!rt) return;
    for (const RectMask2D* m : go.GetComponents<RectMask2D>()) {
        if (!m->Enabled()) continue;
        const engine::Rect bounds = ScreenBounds(*rt, state.world);
        state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
        state.clipped = true;
    }
}

void WalkNode(Transform& t, WalkState state, bool skipInvisible, const CanvasWalker::Visit& visit) {
    GameObject& go = t.GetGameObject();
    if (!go.IsAlive() || !go.ActiveSelf()) return;
    state.world = state.world * t.LocalMatrix();
    ApplyGroups(go, state);
    ApplyMasks(go, state);
    if (skipInvisible) {
        if (state.alpha <= 0.0f) return;
        if (state.clipped && (state.clip.width <= 0.0f || state.clip.height <= 0.0f)) return;
    }
    for (Graphic* g : go.GetComponents<Graphic>()) {
        if (g->Enabled()) visit(*g, state);
    }
    // Visits may change the tree; walk a snapshot of the children as handles.
    std::vector<Ref<Transform>> children(t.Children().begin(), t.Children().end());
    for (const auto& child : children) {
        if (Transform* c = child.Get()) WalkNode(*c, state, skipInvisible, visit);
    }
}

}  // namespace

void CanvasWalker::Walk(Canvas& canvas, bool skipInvisible, const Visit& visit) {
    // The tree rarely changes while the pointer moves over it every frame: walk it again only
    // when something in it did, and replay the last walk otherwise.
    World& world = canvas.GetGameObject().GetWorld();
    Canvas::WalkCache& cache = canvas.CachedWalk(skipInvisible);
    const std::uint64_t version = world.TreeVersion(canvas.GetGameObject());
    if (cache.version != version) {
        cache.entries.clear();
        Transform& root = canvas.GetTransform();
        WalkState state;
        if (const Transform* parent = root.Parent()) state.world = parent->LocalToWorld();
        WalkNode(root, state, skipInvisible, [&](Graphic& g, const WalkState& s) {
            cache.entries.push_back(Canvas::WalkCache::Entry{Ref<Graphic>(&g), &g, s});
        });
        cache.version = version;
    }
    // Visits may change the tree (and so the cache): read each entry afresh, by index, and hand
    // over a copy of its state. A graphic destroyed meanwhile stays in memory to the frame's end;
    // once the tree changed, each is asked through its handle.
    for (std::size_t i = 0; i < cache.entries.size(); ++i) {
        const Canvas::WalkCache::Entry& entry = cache.entries[i];
        Graphic* g =
            world.TreeVersion(canvas.GetGameObject()) == version ? entry.graphic : entry.ref.Get();
        if (!g || !g->Enabled()) continue;
        const WalkState state = entry.state;
        visit(*g, state);
    }
}

}  // namespace engine::ui
