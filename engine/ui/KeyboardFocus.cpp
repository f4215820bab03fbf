#include "engine/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {
namespace {

struct Placed {
    Selectable* control;
    Vector2 centre;
    float height;
};

Placed PlaceOf(Selectable& control) {
    const auto* rt = dynamic_cast<const RectTransform*>(&control.GetTransform());
    const auto c = rt->WorldCorners();
    return {
        &control, {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f}, std::fabs(c[1].y - c[0].y)};
}

// Rows from the top: a control whose centre lies within half a height of a row's first control
// joins that row. Grouping first keeps the order a strict one, whatever the shapes.
std::vector<Selectable*> ReadingOrder(std::vector<Placed> placed) {
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.centre.y > b.centre.y; });
    std::vector<Selectable*> out;
    for (std::size_t first = 0; first < placed.size();) {
        std::size_t end = first + 1;
        const float reach = placed[first].height * 0.5f;
        while (end < placed.size() && placed[first].centre.y - placed[end].centre.y <= reach)
            ++end;
        std::sort(placed.begin() + static_cast<std::ptrdiff_t>(first),
                  placed.begin() + static_cast<std::ptrdiff_t>(end),
                  [](const Placed& a, const Placed& b) { return a.centre.x < b.centre.x; });
        for (std::size_t i = first; i < end; ++i)
            out.push_back(placed[i].control);
        first = end;
    }
    return out;
}

// The scroll view that brings `control` into view when it is selected, if any: then the
// control counts as reachable wherever the list has scrolled it.
const ScrollRect* FollowingList(const Selectable& control) {
    for (const Transform* t = control.GetTransform().Parent(); t; t = t->Parent()) {
        const auto* list = t->GetGameObject().GetComponent<ScrollRect>();
        if (list && list->IsActiveAndEnabled() && list->FollowsSelection()) return list;
    }
    return nullptr;
}

// Whether the list's view is on the screen and on top where it is.
bool IsExposed(const ScrollRect& list) {
    const auto* rt = dynamic_cast<const RectTransform*>(&list.GetTransform());
    if (!rt) return false;
    const auto c = rt->WorldCorners();
    const Vector2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(Screen::Width()) ||
        centre.y > static_cast<float>(Screen::Height()))
        return false;
    std::vector<RaycastResult> hits;
    GraphicRaycaster::RaycastAll(centre, hits);
    return !hits.empty() && hits.front().gameObject &&
           hits.front().gameObject->GetTransform().IsChildOf(list.GetTransform());
}

}  // namespace

Vector2 KeyboardFocus::Centre(const Selectable& control) {
    return PlaceOf(const_cast<Selectable&>(control)).centre;
}

bool KeyboardFocus::IsReachable(const Selectable& control) {
    if (!control.IsAlive() || !control.IsActiveAndEnabled() || !control.IsInteractable())
        return false;
    if (!dynamic_cast<const RectTransform*>(&control.GetTransform())) return false;
    const GameObject& go = control.GetGameObject();
    if (!CanvasGroup::AllowsRaycasts(go) || CanvasGroup::EffectiveAlpha(go) <= 0.0f) return false;
    if (const ScrollRect* list = FollowingList(control)) return IsExposed(*list);
    const Vector2 centre = Centre(control);
    if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(Screen::Width()) ||
        centre.y > static_cast<float>(Screen::Height()))
        return false;
    std::vector<RaycastResult> hits;
    GraphicRaycaster::RaycastAll(centre, hits);
    if (hits.empty() || !hits.front().gameObject) return false;
    return hits.front().gameObject->GetTransform().IsChildOf(control.GetTransform());
}

std::vector<Selectable*> KeyboardFocus::Reachable(bool automaticOnly) {
    std::vector<Placed> placed;
    for (Selectable* s : Engine::Current().GetWorld().FindObjectsOfType<Selectable>()) {
        if (automaticOnly && s->GetNavigation() != Selectable::Navigation::Automatic) continue;
        if (IsReachable(*s)) placed.push_back(PlaceOf(*s));
    }
    return ReadingOrder(std::move(placed));
}

// As the eye would go: straight ahead counts fully, sideways much less (a control far to the
// side of a column is a poor "down"), and nothing outside a 45-degree cone counts at all.
Selectable* KeyboardFocus::Nearest(const std::vector<Selectable*>& among, const Selectable& from,
                                   Vector2 direction) {
    const Vector2 origin = Centre(from);
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : among) {
        if (s == &from) continue;
        const Vector2 d = Centre(*s) - origin;
        const float ahead = glm::dot(d, direction);
        const float side = std::fabs(d.x * direction.y - d.y * direction.x);
        // Within 45 degrees of the way pressed: a control a little higher in the same row is
        // not "up".
        if (ahead <= 1.0f || ahead < side) continue;
        const float score = ahead / glm::dot(d, d);
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

}  // namespace engine::ui
