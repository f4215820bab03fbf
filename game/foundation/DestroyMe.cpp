#include "game/foundation/DestroyMe.h"

#include "engine/core/GameObject.h"
#include "game/foundation/ObjectPool.h"

namespace game {

DestroyMe::DestroyMe() {
    ExposeMethod("Recycle", [this] { Recycle(); });
}

// Every spawn activates the object, so each spawn starts a fresh countdown.
void DestroyMe::OnEnable() {
    Invoke("Recycle", time);
}

// A delayed call outlives deactivation; dropping it here keeps an object that was returned
// early and spawned again from being taken back by the countdown of its previous spawn.
void DestroyMe::OnDisable() {
    CancelInvoke("Recycle");
}

void DestroyMe::Recycle() {
    ObjectPool::Instance().Unspawn(GetGameObject());
}

}  // namespace game
