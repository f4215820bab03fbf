/*
 * Animates the two pictures of a merge effect from one clock that restarts on every enable, so a
 * pooled object plays again from the start.
 */
#include "app/layout/MergeBurst.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace app::layout {

void MergeBurst::OnEnable() {
    m_age = 0.0f;
    // Base scales are read once: on reuse the children still have the grown size of the last run,
    // and reading that would enlarge each burst further.
    if (m_measured) return;
    // The template sizes its pictures; the burst scales relative to that.
    engine::Transform& root = GetTransform();
    if (engine::Transform* flash = root.GetChild(0)) m_flashBase = flash->LocalScale();
    if (engine::Transform* ring = root.GetChild(1)) m_ringBase = ring->LocalScale();
    m_measured = true;
}

void MergeBurst::Update() {
    m_age += engine::Time::DeltaTime();
    const float t = std::clamp(m_age / duration, 0.0f, 1.0f);
    // Fast start, slow end: halfway through, ease is 0.75, the flash is at 1.275 times its base
    // and the ring at 2.
    const float ease = 1.0f - (1.0f - t) * (1.0f - t);
    engine::Transform& root = GetTransform();
    if (engine::Transform* flash = root.GetChild(0)) {
        flash->SetLocalScale(m_flashBase * (0.6f + 0.9f * ease));
        if (auto* s = flash->GetGameObject().GetComponent<engine::SpriteRenderer>())
            s->color.a = 0.9f * (1.0f - t);
    }
    if (engine::Transform* ring = root.GetChild(1)) {
        ring->SetLocalScale(m_ringBase * (0.8f + 1.6f * ease));
        if (auto* s = ring->GetGameObject().GetComponent<engine::SpriteRenderer>())
            s->color.a = 1.0f - t;
    }
}

}  // namespace app::layout
