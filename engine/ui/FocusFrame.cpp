/*
 * Draws a pulsing outline around the control that has the keyboard focus. Build makes the four
 * sides as child images under one canvas group. LateUpdate then reads the focus from the event
 * system, shows or hides the group through its alpha, and has FitAround resize the frame when the
 * control has moved or changed.
 */
#include "engine/ui/FocusFrame.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// At 1.25 a full pulse takes 0.8 seconds.
constexpr float kPulsePerSecond = 1.25f;

struct Side {
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    bool horizontal;
};

// Top, bottom, left, right. Each bar stretches along its edge, and its pivot sits on that edge, so
// the thickness grows inwards.
constexpr Side kSides[4] = {{{0, 1}, {1, 1}, {0.5f, 1}, true},
                            {{0, 0}, {1, 0}, {0.5f, 0}, true},
                            {{0, 0}, {0, 1}, {0, 0.5f}, false},
                            {{1, 0}, {1, 1}, {1, 0.5f}, false}};

}  // namespace

void FocusFrame::Build(Color color) {
    GameObject& go = GetGameObject();
    auto& group = go.GetComponent<CanvasGroup>() ? *go.GetComponent<CanvasGroup>()
                                                 : go.AddComponent<CanvasGroup>();
    // The sides lie over whatever surrounds the control, so the pointer has to pass through them.
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    group.SetAlpha(0.0f);
    m_group = &group;
    for (std::size_t i = 0; i < 4; ++i) {
        const Side& s = kSides[i];
        auto& side = go.GetWorld().CreateGameObject("Side", &go.GetTransform(),
                                                    std::make_unique<RectTransform>());
        side.SetLayer(go.Layer());
        auto& rt = static_cast<RectTransform&>(side.GetTransform());
        rt.SetAnchors(s.anchorMin, s.anchorMax);
        rt.SetPivot(s.pivot);
        // The stretched axis gets 0 because its length already comes from the anchors.
        rt.SetSizeDelta(s.horizontal ? Vector2(0, thickness) : Vector2(thickness, 0));
        rt.SetAnchoredPosition({0, 0});
        auto& image = side.AddComponent<Image>();
        image.SetColor(color);
        image.SetRaycastTarget(false);
        m_sides[i] = &image;
    }
}

void FocusFrame::FitAround(const Selectable& control) {
    auto* own = dynamic_cast<RectTransform*>(&GetTransform());
    const auto* target = dynamic_cast<const RectTransform*>(&control.GetTransform());
    Transform* parent = GetTransform().Parent();
    if (!own || !target || !parent) return;
    const auto corners = target->WorldCorners();
    // Left alone while the control stays put: moving a rectangle redoes the canvas's layout.
    if (m_fitted && corners == m_fittedCorners) return;
    m_fitted = true;
    m_fittedCorners = corners;
    const Vector3 low = parent->InverseTransformPoint(corners[0]);
    const Vector3 high = parent->InverseTransformPoint(corners[2]);
    own->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    own->SetPivot({0.5f, 0.5f});
    // The sides lie inside the frame, so both margin and thickness are added at each end: width
    // 100 with margin 4 and thickness 2 gives 112.
    own->SetSizeDelta({std::fabs(high.x - low.x) + 2.0f * (margin + thickness),
                       std::fabs(high.y - low.y) + 2.0f * (margin + thickness)});
    GetTransform().SetPosition((corners[0] + corners[2]) * 0.5f);
}

void FocusFrame::LateUpdate() {
    EventSystem* events = EventSystem::Current();
    Selectable* focused = events && events->KeyboardActive() ? events->Selected() : nullptr;
    // A change of focus forces a new fit, even if the corners match the last ones.
    if (focused != m_framed.Get()) m_fitted = false;
    m_framed = focused;
    CanvasGroup* group = m_group.Get();
    if (!group) return;
    group->SetAlpha(focused ? 1.0f : 0.0f);
    if (!focused) return;
    FitAround(*focused);
    // The pulse is a tint: it redraws the sides and nothing else.
    const float wave = std::sin(Time::RealTime() * kPulsePerSecond * 6.2831853f);
    // The alpha swings between 0.5 and 1, so the frame never fades out while focused.
    for (const auto& side : m_sides)
        if (Image* image = side.Get()) image->SetTint(Color{1, 1, 1, 0.75f + 0.25f * wave});
}

}  // namespace engine::ui
