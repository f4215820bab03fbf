// Returns its pooled object to the pool a fixed time after each spawn: for effects that play once.
#pragma once

#include "engine/core/Component.h"

namespace game {

class DestroyMe : public engine::Component {
public:
    DestroyMe();

    void OnEnable() override;
    void OnDisable() override;
    void Recycle();

    float time = 0.2f;  // seconds of game time
};

}  // namespace game
