/*
 * Turns anchors, pivot, anchored position and size delta into a local position and a rectangle
 * around the pivot. The setters store their values and call ApplyLayout, which writes the position
 * and, when the rectangle changed, goes on through OnDimensionsChanged to child rectangles. Moves
 * made through the plain transform arrive in OnChanged, which derives the anchored position from
 * them before laying out again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

void RectTransform::SetAnchorMin(Vector2 v) {
    m_anchorMin = v;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    m_anchorMax = v;
    ApplyLayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    m_anchorMin = min;
    m_anchorMax = max;
    ApplyLayout();
}

void RectTransform::SetPivot(Vector2 v) {
    m_pivot = v;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    m_anchoredPosition = v;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    m_sizeDelta = v;
    ApplyLayout();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 change = v - OffsetMin();
    // Size and position change together so the upper-right corner stays put. With pivot 0.5, size
    // delta 100 and position 0, moving offsetMin from -50 to -30 gives size 80 and position 10,
    // and offsetMax is still 50.
    m_sizeDelta -= change;
    m_anchoredPosition += change * (Vector2(1.0f) - m_pivot);
    ApplyLayout();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 change = v - OffsetMax();
    m_sizeDelta += change;
    m_anchoredPosition += change * m_pivot;
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const engine::Rect parent = ParentRect();
    const float parentSize = i == 0 ? parent.width : parent.height;
    // Full-stretch anchors in a parent 400 wide need a delta of -100 for a size of 300.
    m_sizeDelta[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
    ApplyLayout();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Matrix4 m = LocalToWorld();
    const Vector2 lo = m_rect.Min();
    const Vector2 hi = m_rect.Max();
    auto world = [&m](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
    return {world(lo.x, lo.y), world(lo.x, hi.y), world(hi.x, hi.y), world(hi.x, lo.y)};
}

engine::Rect RectTransform::ParentRect() const {
    if (auto* parent = dynamic_cast<const RectTransform*>(Parent())) return parent->Rect();
    // Under a plain transform (or at the root) the rectangle hangs from a point at the origin.
    return engine::Rect{};
}

Vector2 RectTransform::AnchorReference(const engine::Rect& parent) const {
    const Vector2 size(parent.width, parent.height);
    const Vector2 lo = parent.Min() + m_anchorMin * size;
    const Vector2 hi = parent.Min() + m_anchorMax * size;
    return lo + (hi - lo) * m_pivot;
}

void RectTransform::ApplyLayout() {
    // Cached walks of the UI hold world matrices and clip rectangles.
    GetGameObject().GetWorld().BumpStructureVersion(GetGameObject());
    const engine::Rect parent = ParentRect();
    const Vector2 parentSize(parent.width, parent.height);
    const Vector2 size = (m_anchorMax - m_anchorMin) * parentSize + m_sizeDelta;
    const engine::Rect rect{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    const Vector2 xy = AnchorReference(parent) + m_anchoredPosition;
    const Vector3 local(xy, LocalPosition().z);

    if (local != LocalPosition()) {
        // While the flag is set OnChanged returns at once, so this write is not taken for an
        // outside move.
        m_applying = true;
        SetLocalPosition(local);
        m_applying = false;
    }
    m_appliedLocal = local;
    // Children are laid out from this rectangle, not from its position, so a pure move ends here.
    if (rect == m_rect) return;
    m_rect = rect;
    OnDimensionsChanged();
}

void RectTransform::OnDimensionsChanged() {
    // Child rectangles are updated first, so components are told once the children already fit.
    for (Transform* child : Children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->ApplyLayout();
    }
    for (const auto& c : GetGameObject().Components()) {
        if (!c->IsAlive()) continue;
        if (auto* ui = dynamic_cast<UIBehaviour*>(c.get())) ui->OnRectTransformDimensionsChange();
    }
}

void RectTransform::OnChanged() {
    if (m_applying) return;
    const Vector3 local = LocalPosition();
    if (local.x != m_appliedLocal.x || local.y != m_appliedLocal.y) {
        // Moved through the plain transform API (or re-parented keeping the world position):
        // the anchored position follows the new local position.
        m_anchoredPosition = Vector2(local) - AnchorReference(ParentRect());
    }
    // This also runs when x and y are unchanged, since the parent's rectangle may be a different
    // one.
    ApplyLayout();
}

}  // namespace engine::ui
