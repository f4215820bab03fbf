// A scroll view: dragging moves its content inside the view rectangle (the viewport, or the
// scroll view's own rectangle when there is none). When released, the content keeps moving with
// inertia and, in Elastic mode, springs back inside the view; Clamped keeps it inside at all
// times, Unrestricted lets it go anywhere. Content smaller than the view counts as filling it,
// centred on the content's pivot, so such content springs back to where it started.
//
// The drag handlers and Start are virtual so a derived control can run the base and add to it.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // Raised with normalizedPosition whenever the content or the bounds moved.
    Event<Vector2> onValueChanged;

    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = content; }
    RectTransform* Viewport() const { return m_viewport.Get(); }
    void SetViewport(RectTransform* viewport) { m_viewport = viewport; }
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool on) { m_horizontal = on; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool on) { m_vertical = on; }
    MovementType GetMovementType() const { return m_movementType; }
    void SetMovementType(MovementType type) { m_movementType = type; }
    // Seconds (roughly) the content takes to spring back in Elastic mode.
    float Elasticity() const { return m_elasticity; }
    void SetElasticity(float elasticity) { m_elasticity = elasticity; }
    bool Inertia() const { return m_inertia; }
    void SetInertia(bool on) { m_inertia = on; }
    // Share of the velocity kept after one second.
    float DecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }
    float ScrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float s) { m_scrollSensitivity = s; }

    // Units per second the content moves by itself.
    Vector2 Velocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = Vector2(0.0f); }
    bool IsDragging() const { return m_dragging; }

    // 0 at the left/bottom end of the content, 1 at the right/top end.
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // A mouse wheel turned by `wheelDelta` (y up shows what lies above).
    void OnScroll(Vector2 wheelDelta);

    // Moves the content the least that shows all of `child` (a rectangle inside it) in the view,
    // or its top where it is taller than the view.
    void ScrollIntoView(const RectTransform& child);
    // With this on, the control the keyboard or a controller selects inside the content is
    // scrolled into view as the selection reaches it.
    // The keyboard focus counts such a list's controls as reachable while the list itself is.
    void SetFollowsSelection(bool on) { m_followsSelection = on; }
    bool FollowsSelection() const { return m_followsSelection; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    RectTransform* ViewRect() const;
    void SetContentAnchoredPosition(Vector2 position);
    void UpdateBounds();
    // How far the content, moved by `delta`, must move back to sit inside the view.
    Vector2 CalculateOffset(Vector2 delta) const;

private:
    struct Bounds {
        Vector2 min{0.0f};
        Vector2 max{0.0f};
        Vector2 Size() const { return max - min; }
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };

    bool AxisEnabled(int axis) const { return axis == 0 ? m_horizontal : m_vertical; }
    void SetNormalizedPosition(float value, int axis);
    float NormalizedPosition(int axis);
    void MoveByItself(float dt);
    void UpdatePrevData();
    void FollowSelection();

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_followsSelection = false;
    Ref<Selectable> m_followed;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 1.0f;

    Vector2 m_velocity{0.0f};
    bool m_dragging = false;
    Vector2 m_pointerStartLocalCursor{0.0f};
    Vector2 m_contentStartPosition{0.0f};
    Bounds m_viewBounds;
    Bounds m_contentBounds;
    // What the bounds were worked out from: the two rectangles, the world's structure and the
    // versions of every transform above either (a layout, a move or a scale changes one).
    struct BoundsSource {
        const RectTransform* view = nullptr;
        const RectTransform* content = nullptr;
        std::uint64_t structure = 0;
        std::uint64_t viewChain = 0;
        std::uint64_t contentChain = 0;
        friend bool operator==(const BoundsSource&, const BoundsSource&) = default;
    };
    std::optional<BoundsSource> m_boundsSource;
    Bounds m_prevViewBounds;
    Bounds m_prevContentBounds;
    Vector2 m_prevPosition{0.0f};
};

}  // namespace engine::ui
