// One flying prize icon of the lucky dial, kept in the object pool ("Prefabs/UI/DialItem"): it
// waits half a second where it was put, flies to its target in half a second and goes back to
// the pool.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

class DialItem : public engine::Component {
public:
    static constexpr float kWait = 0.5f;
    static constexpr float kFlight = 0.5f;

    engine::Ref<engine::ui::Image> icon;

    void SetIcon(const engine::Sprite* sprite, engine::Vector3 target);
};

}  // namespace game
