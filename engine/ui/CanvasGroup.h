// Settings for a whole subtree: an opacity multiplied into every graphic below, and switches for
// pointer hits and interaction. Nested groups combine (alphas multiply, switches must all be on)
// unless a group ignores its parents. A group of alpha 0 still takes pointer hits unless it also
// stops blocking raycasts; that is how panels hide while their components keep running.
#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class CanvasGroup : public UIBehaviour {
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    // The combined settings of the enabled groups on `object` and above it.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);

private:
    float m_alpha = 1.0f;
    bool m_blocksRaycasts = true;
    bool m_interactable = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine::ui
