/*
 * Combines the group settings that apply to an object by walking from it towards the root, and
 * reports each changed setting so that cached canvas walks are redone. With no enabled group on
 * the way, the answers are alpha 1 and both switches on.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine::ui {
namespace {

// Visits the enabled groups from `object` up, stopping after one that ignores its parents.
template <class F>
void ForEachGroupUp(const GameObject& object, F&& visit) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->GetGameObject().GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            visit(*g);
            // Stopping waits until this object's groups are all visited, so siblings of the
            // ignoring group still count; only the parents are left out.
            stop = stop || g->IgnoreParentGroups();
        }
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    // Compared after clamping: setting 1.5 on a group already at 1 changes nothing and keeps the
    // cached walks.
    if (a == m_alpha) return;
    m_alpha = a;
    Changed();
}

void CanvasGroup::Changed() {
    GetGameObject().GetWorld().BumpStructureVersion(GetGameObject());
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allows = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { allows = allows && g.BlocksRaycasts(); });
    return allows;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allows = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { allows = allows && g.Interactable(); });
    return allows;
}

}  // namespace engine::ui
