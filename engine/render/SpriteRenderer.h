// Draws a sprite as a textured picture in the x-y plane of its transform, sized by the sprite's
// pixels per unit and tinted by `color`. Sprites blend over the scene, drawn by sortingOrder and
// then from the farthest to the nearest.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Component {
public:
    ~SpriteRenderer() override;

    const Sprite* sprite = nullptr;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
