// The motions and the burst shared by the board's bodies and the classic tiles.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"

namespace game {

// The pop of a body or tile that appears or changes number: its scale goes to 1.5, 0.8, 1.2 and
// finally 1 times `size` in 0.15, 0.15, 0.1 and 0.1 s.
engine::Sequence& PopAnimation(engine::Transform& transform, float size);

// The wobble after a merge: turns about the world y axis of −240°, +100°, −60° and +20° in 0.15,
// 0.15, 0.1 and 0.1 s, added to whatever rotation the object has.
engine::Sequence& WobbleAnimation(engine::Transform& transform);

// The merge burst from the pool at `position`, `scale` large, its ring (child 1) tinted `tint`;
// none with reduced motion.
void SpawnMergeEffect(engine::Vector3 position, float scale, engine::Color tint);

}  // namespace game
