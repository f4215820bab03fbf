/*
 * Moves a content rectangle behind a view by drag, wheel, inertia, elastic spring-back or
 * normalized position. The work rests on bounds cached in the view's local space: UpdateBounds
 * refreshes them, CalculateOffset measures from them how far a move would leave a gap at an edge,
 * and SetContentAnchoredPosition applies a move and refreshes them again. CalculateOffset does not
 * refresh the bounds itself, so they must be current before it is called. LateUpdate runs the
 * motion outside drags, gathers speed during them, and lastly reports changes through
 * onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

// Below this, offsets and speeds count as zero (units and units per second).
constexpr float kOffsetEpsilon = 0.001f;
constexpr float kRestSpeed = 1.0f;

// A critically damped spring towards `target` (the usual smooth-damp of game engines):
// reaches it in about `smoothTime` without overshooting.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never pass the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

// Dragging content past the edge moves it less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Grows ever more slowly towards viewSize and keeps the sign of the overshoot: 100 past the
    // edge of a 400 view gives about 48.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = m_viewport.Get()) return v;
    return GetRectTransform();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* content = m_content.Get();
    if (!view) return;
    // Asked several times a frame (each position read and write): the matrices are walked again
    // only once something moved.
    const BoundsSource source{view, content, GetGameObject().GetWorld().StructureVersion(),
                              view->ChainVersion(), content ? content->ChainVersion() : 0};
    // Both pointers are part of the key, so swapping the viewport or the content forces a
    // recompute even if nothing moved.
    if (m_boundsSource == source) return;
    m_boundsSource = source;
    const engine::Rect vr = view->Rect();
    m_viewBounds = Bounds{vr.Min(), vr.Max()};
    if (!content) {
        m_contentBounds = Bounds{};
        return;
    }
    const Matrix4 toView = view->WorldToLocal();
    Vector2 lo(std::numeric_limits<float>::max());
    Vector2 hi(std::numeric_limits<float>::lowest());
    // Taking the extremes of all four corners in view space gives an upright box even when the
    // content is scaled or turned.
    for (const Vector3& corner : content->WorldCorners()) {
        const Vector2 p(toView * Vector4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view counts as filling it, placed by the content's pivot.
    Vector2 size = hi - lo;
    Vector2 center = (lo + hi) * 0.5f;
    // The added room goes on the side away from the pivot. Content 100 tall with pivot y 1 in a
    // 300 view has an excess of 200: the centre drops by 100, so the top edge stays put and the
    // box gains 200 below.
    const Vector2 excess = m_viewBounds.Size() - size;
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] <= 0.0f) continue;
        center[axis] -= excess[axis] * (pivot[axis] - 0.5f);
        size[axis] = m_viewBounds.Size()[axis];
    }
    m_contentBounds = Bounds{center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction that closes the gap left after moving the content by `delta`, or zero on
// an axis that is disabled or has no gap. With a view from 0 to 300 and content from 20 to 620, x
// gets -20. UpdateBounds makes the content at least as large as the view, so a gap opens at one
// end of an axis at a time.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0.0f);
    if (m_movementType == MovementType::Unrestricted) return offset;
    const Vector2 lo = m_contentBounds.min + delta;
    const Vector2 hi = m_contentBounds.max + delta;
    if (m_horizontal) {
        const float left = m_viewBounds.min.x - lo.x;
        const float right = m_viewBounds.max.x - hi.x;
        if (left < -kOffsetEpsilon) {
            offset.x = left;
        } else if (right > kOffsetEpsilon) {
            offset.x = right;
        }
    }
    if (m_vertical) {
        // A list shorter than a full page sticks to the top.
        const float top = m_viewBounds.max.y - hi.y;
        const float bottom = m_viewBounds.min.y - lo.y;
        if (top > kOffsetEpsilon) {
            offset.y = top;
        } else if (bottom < -kOffsetEpsilon) {
            offset.y = bottom;
        }
    }
    return offset;
}

// A disabled axis keeps its present coordinate, so callers may pass a position that moves both.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = m_content.Get();
    if (!content) return;
    const Vector2 current = content->AnchoredPosition();
    if (!m_horizontal) position.x = current.x;
    if (!m_vertical) position.y = current.y;
    if (position == current) return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Clearing the speed on the press catches gliding content before a drag has begun.
    m_velocity = Vector2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled()) return;
    RectTransform* view = ViewRect();
    if (!view || !m_content) return;
    UpdateBounds();
    m_pointerStartLocalCursor = Vector2(0.0f);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, nullptr,
                                                             m_pointerStartLocalCursor);
    // OnDrag measures from this fixed start rather than adding up per-event movements, so
    // corrections at an edge do not build up and the content stays tied to the cursor.
    m_contentStartPosition = m_content->AnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_dragging || eventData.button != PointerEventData::InputButton::Left ||
        !IsActiveAndEnabled())
        return;
    RectTransform* view = ViewRect();
    RectTransform* content = m_content.Get();
    if (!view || !content) return;
    Vector2 cursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                  nullptr, cursor))
        return;
    UpdateBounds();
    Vector2 position = m_contentStartPosition + (cursor - m_pointerStartLocalCursor);
    // The bounds describe the content where it is now, so the offset is asked for the step from
    // there, not from the drag's start.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // The offset has already put the content back at the edge; Elastic then lets it out again by
    // the damped amount, so a pull of 100 in a 400 view shows about 48.
    if (m_movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f)
                position[axis] -= RubberDelta(offset[axis], m_viewBounds.Size()[axis]);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The speed gathered in LateUpdate is kept, so with inertia the content glides on from here.
    m_dragging = false;
}

void ScrollRect::OnScroll(Vector2 wheelDelta) {
    RectTransform* content = m_content.Get();
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta(wheelDelta.x, -wheelDelta.y);
    // A view that scrolls one way takes the wheel's larger movement on that axis.
    if (m_vertical && !m_horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    } else if (m_horizontal && !m_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content->AnchoredPosition() + delta * m_scrollSensitivity;
    // Elastic content may be wheeled past its edge here; MoveByItself springs it back.
    if (m_movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

// 0 shows the content's left or bottom end, 1 its right or top end. A view from 0 to 300 over
// content from -200 to 300 hides 200 and gives 200 / 200 = 1. Content pulled past an edge gives
// values outside 0 to 1, and content that fits gives just 0 or 1.
float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    const float hidden = m_contentBounds.Size()[axis] - m_viewBounds.Size()[axis];
    if (hidden <= kOffsetEpsilon)
        return m_viewBounds.min[axis] > m_contentBounds.min[axis] ? 1.0f : 0.0f;
    return (m_viewBounds.min[axis] - m_contentBounds.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = m_content.Get();
    if (!content) return;
    UpdateBounds();
    const float hidden = m_contentBounds.Size()[axis] - m_viewBounds.Size()[axis];
    // Where the content's lower edge must lie for this value: with 200 hidden, a view starting at
    // 0 and value 0.25, that is -50. Values outside 0 to 1 are not clamped here.
    const float wantedMin = m_viewBounds.min[axis] - value * hidden;
    Vector2 position = content->AnchoredPosition();
    const float target = position[axis] + wantedMin - m_contentBounds.min[axis];
    if (std::fabs(position[axis] - target) > 0.01f) {
        position[axis] = target;
        // Written directly, not through SetContentAnchoredPosition, so code can position an axis
        // that is disabled for scrolling.
        content->SetAnchoredPosition(position);
        m_velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

Vector2 ScrollRect::NormalizedPosition() {
    return Vector2(NormalizedPosition(0), NormalizedPosition(1));
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

float ScrollRect::HorizontalNormalizedPosition() {
    return NormalizedPosition(0);
}

float ScrollRect::VerticalNormalizedPosition() {
    return NormalizedPosition(1);
}

void ScrollRect::Start() {
    UpdateBounds();
    UpdatePrevData();
}

// The present state becomes the baseline, so LateUpdate reports only what changes after this
// point.
void ScrollRect::OnEnable() {
    UpdateBounds();
    UpdatePrevData();
}

void ScrollRect::OnDisable() {
    // Without this, a drag or glide cut off by disabling would resume on enabling.
    m_dragging = false;
    m_velocity = Vector2(0.0f);
}

// Advances spring-back and inertia by one frame. The caller must have checked that the content
// exists and refreshed the bounds.
void ScrollRect::MoveByItself(float dt) {
    RectTransform* content = m_content.Get();
    const Vector2 offset = CalculateOffset(Vector2(0.0f));
    if (m_dragging || (offset == Vector2(0.0f) && m_velocity == Vector2(0.0f))) return;
    Vector2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisEnabled(axis)) {
            m_velocity[axis] = 0.0f;
        } else if (m_movementType == MovementType::Elastic && offset[axis] != 0.0f) {
            float speed = m_velocity[axis];
            position[axis] =
                SmoothDamp(position[axis], position[axis] + offset[axis], speed, m_elasticity, dt);
            m_velocity[axis] = std::fabs(speed) < kRestSpeed ? 0.0f : speed;
        } else if (m_inertia) {
            // Raising the rate to dt makes the slowdown independent of frame rate: a rate of 0.25
            // halves the speed over half a second, however many frames that takes.
            m_velocity[axis] *= std::pow(m_decelerationRate, dt);
            if (std::fabs(m_velocity[axis]) < kRestSpeed) m_velocity[axis] = 0.0f;
            position[axis] += m_velocity[axis] * dt;
        } else {
            m_velocity[axis] = 0.0f;
        }
    }
    // Pulls back a glide that stepped over the edge, and also content left short of it by a
    // resize.
    if (m_movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::ScrollIntoView(const RectTransform& child) {
    RectTransform* view = ViewRect();
    RectTransform* content = m_content.Get();
    if (!view || !content || !child.IsChildOf(*content)) return;
    const auto v = view->WorldCorners();
    const auto c = child.WorldCorners();
    const float viewHeight = v[1].y - v[0].y;
    // Corners are in world units but the shift is in the view's own: a view 300 high that spans
    // 600 in the world gives 0.5, so a child 80 above it needs a shift of -40. A collapsed view
    // falls back to 1.
    const float unitsPerWorld = viewHeight > 0.0f ? view->Rect().height / viewHeight : 1.0f;
    const float widthUnits = v[2].x - v[1].x > 0.0f ? view->Rect().width / (v[2].x - v[1].x) : 1.0f;
    Vector2 shift(0.0f);
    // World y grows upwards: a child above the view's top moves the content down.
    if (c[1].y > v[1].y || c[1].y - c[0].y > viewHeight)
        shift.y = (v[1].y - c[1].y) * unitsPerWorld;
    else if (c[0].y < v[0].y)
        shift.y = (v[0].y - c[0].y) * unitsPerWorld;
    // The left edge is tested first, so a child sticking out on both sides lines up by its left.
    if (c[0].x < v[0].x)
        shift.x = (v[0].x - c[0].x) * widthUnits;
    else if (c[2].x > v[2].x)
        shift.x = (v[2].x - c[2].x) * widthUnits;
    if (shift == Vector2(0.0f)) return;
    // Leftover speed would carry the child away again on the next frames.
    StopMovement();
    SetContentAnchoredPosition(content->AnchoredPosition() + shift);
}

void ScrollRect::FollowSelection() {
    EventSystem* events = EventSystem::Current();
    Selectable* selected = events ? events->Selected() : nullptr;
    // Acts only when the selection changes, so the user can scroll away from a selected control
    // without being pulled back.
    if (selected == m_followed.Get()) return;
    // A cleared selection is stored too, so selecting the same control again later scrolls to it
    // once more.
    m_followed = selected;
    if (!selected) return;
    if (const auto* rt = dynamic_cast<const RectTransform*>(&selected->GetTransform()))
        ScrollIntoView(*rt);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_content.Get();
    if (!content) return;
    UpdateBounds();
    if (m_followsSelection) FollowSelection();
    const float dt = Time::UnscaledDeltaTime();
    if (dt > 0.0f) {
        MoveByItself(dt);
        if (m_dragging && m_inertia) {
            const Vector2 dragVelocity = (content->AnchoredPosition() - m_prevPosition) / dt;
            // Blending evens out jerky pointer movement: a 0.02 second frame takes 20% of the new
            // speed, and one of 0.1 seconds or longer takes it whole.
            m_velocity = glm::mix(m_velocity, dragVelocity, std::min(1.0f, dt * 10.0f));
        }
    }
    if (m_viewBounds != m_prevViewBounds || m_contentBounds != m_prevContentBounds ||
        content->AnchoredPosition() != m_prevPosition) {
        // The baseline is saved after the handlers run, so a handler that scrolls this view
        // through SetNormalizedPosition does not cause a second report. Saving must also follow
        // the drag speed above, which needs the old m_prevPosition.
        onValueChanged.Invoke(NormalizedPosition());
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* content = m_content.Get()) m_prevPosition = content->AnchoredPosition();
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
}

}  // namespace engine::ui
