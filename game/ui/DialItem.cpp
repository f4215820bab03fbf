/*
 * Sets the icon's picture and starts one delayed move tween, whose completion hands the whole
 * object back to the pool.
 */
#include "game/ui/DialItem.h"

#include "engine/tween/Tweens.h"
#include "game/foundation/ObjectPool.h"

namespace game {

void DialItem::SetIcon(const engine::Sprite* sprite, engine::Vector3 target) {
    if (engine::ui::Image* image = icon.Get()) image->SetSprite(sprite);
    engine::Ref<engine::GameObject> self(&GetGameObject());
    engine::Tweens::Move(GetTransform(), target, kFlight).SetDelay(kWait).OnComplete([self] {
        // Reached through a Ref because the object may be gone by the time the tween ends.
        if (engine::GameObject* go = self.Get()) ObjectPool::Instance().Unspawn(*go);
    });
}

}  // namespace game
