// A layout rectangle: a Transform whose position and size follow its parent's rectangle.
//
// The rectangle is anchored to a region of the parent (anchorMin..anchorMax, normalized, so equal
// anchors are a point and different ones stretch). Its size is the anchor region's size plus
// sizeDelta; anchoredPosition is the offset of the pivot from the anchor reference point (the
// point of the anchor region at the pivot's normalized position). The local rectangle Rect() is
// relative to the pivot. Layout is kept current as values change: a change of size propagates to
// the children at once, and components on the object hear OnRectTransformDimensionsChange.
// Moving the object through the plain Transform API moves its anchored position too.
//
//     auto& go = world.CreateGameObject("Button", &panelRect, std::make_unique<RectTransform>());
//     auto& rt = static_cast<RectTransform&>(go.GetTransform());
//     rt.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});    // bottom centre of the parent
//     rt.SetPivot({0.5f, 0.0f});
//     rt.SetSizeDelta({300, 120});
//     rt.SetAnchoredPosition({0, 40});             // 40 units above the parent's bottom edge
#pragma once

#include <array>

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace engine::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Transform {
public:
    RectTransform() { NotifyChanges(); }

    Vector2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return m_pivot; }
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 v);

    // Corners of the rectangle relative to the anchors: offsetMin is the lower-left corner's
    // offset from the lower-left anchor, offsetMax the upper-right's from the upper-right one.
    Vector2 OffsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const {
        return m_anchoredPosition + m_sizeDelta * (Vector2(1.0f) - m_pivot);
    }
    void SetOffsetMax(Vector2 v);
    // Makes the size along `axis` equal `size`, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space, relative to the pivot.
    engine::Rect Rect() const { return m_rect; }
    // World corners: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> WorldCorners() const;

    // Recomputes position and size from the parent's rectangle. Runs by itself whenever
    // something it depends on changes; callers never need it.
    void ApplyLayout();

protected:
    void OnChanged() override;

private:
    engine::Rect ParentRect() const;
    Vector2 AnchorReference(const engine::Rect& parent) const;
    void OnDimensionsChanged();

    Vector2 m_anchorMin{0.5f};
    Vector2 m_anchorMax{0.5f};
    Vector2 m_pivot{0.5f};
    Vector2 m_anchoredPosition{0.0f};
    Vector2 m_sizeDelta{100.0f};
    engine::Rect m_rect{-50.0f, -50.0f, 100.0f, 100.0f};
    // The local position this rectangle last wrote; any other value was set from outside.
    Vector3 m_appliedLocal{0.0f};
    bool m_applying = false;
};

}  // namespace engine::ui
