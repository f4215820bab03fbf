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
    void SetBlocksRaycasts(bool blocks) {
        if (blocks == m_blocksRaycasts) return;
        m_blocksRaycasts = blocks;
        Changed();
    }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) {
        if (interactable == m_interactable) return;
        m_interactable = interactable;
        Changed();
    }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) {
        if (ignore == m_ignoreParentGroups) return;
        m_ignoreParentGroups = ignore;
        Changed();
    }

    // The combined settings of the enabled groups on `object` and above it.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);

private:
    // What the tree above a graphic says has changed: cached walks start over.
    void Changed();
    float m_alpha = 1.0f;
    bool m_blocksRaycasts = true;
    bool m_interactable = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine::ui
