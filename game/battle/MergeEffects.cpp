/*
 * Builds the scale and turn sequences that board objects play, and places the pooled burst of a
 * merge. Each sequence has the animated transform as its target, the same key ClassicCube uses to
 * kill its motions.
 */
#include "game/battle/MergeEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/battle/ReducedMotion.h"
#include "game/foundation/ObjectPool.h"

namespace game {

engine::Sequence& PopAnimation(engine::Transform& t, float size) {
    engine::Sequence& s = engine::Tweens::CreateSequence();
    // The factors apply to the full size, not the present scale: for a size of 0.5 the steps are
    // 0.75, 0.4, 0.6 and 0.5.
    s.Append(engine::Tweens::Scale(t, size * 1.5f, 0.15f));
    s.Append(engine::Tweens::Scale(t, size * 0.8f, 0.15f));
    s.Append(engine::Tweens::Scale(t, size * 1.2f, 0.1f));
    s.Append(engine::Tweens::Scale(t, size, 0.1f));
    s.SetTarget(&t);
    return s;
}

engine::Sequence& WobbleAnimation(engine::Transform& t) {
    engine::Sequence& s = engine::Tweens::CreateSequence();
    s.Append(engine::Tweens::RotateAdd(t, {0.0f, -240.0f, 0.0f}, 0.15f));
    s.Append(engine::Tweens::RotateAdd(t, {0.0f, 100.0f, 0.0f}, 0.15f));
    s.Append(engine::Tweens::RotateAdd(t, {0.0f, -60.0f, 0.0f}, 0.1f));
    s.Append(engine::Tweens::RotateAdd(t, {0.0f, 20.0f, 0.0f}, 0.1f));
    s.SetTarget(&t);
    return s;
}

void SpawnMergeEffect(engine::Vector3 position, float scale, engine::Color tint) {
    // The pop, the sound and the new number already tell of the merge.
    if (ReducedMotion::IsOn()) return;
    engine::GameObject* effect = ObjectPool::Instance().Spawn("Explode");
    if (!effect) return;
    effect->GetTransform().SetPosition(position);
    effect->GetTransform().SetLocalScale(engine::Vector3(scale));
    // By now the burst is already placed and scaled; without a ring or sprite it merely stays
    // untinted.
    engine::Transform* ring = effect->GetTransform().GetChild(1);
    if (!ring) return;
    if (auto* sprite = ring->GetGameObject().GetComponent<engine::SpriteRenderer>())
        sprite->color = tint;
}

}  // namespace game
