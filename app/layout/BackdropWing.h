// A side copy of a segment's background: it shows whatever picture the background shows (the
// selected skin changes it), so the scenery reaches the edges of a wide window.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

namespace app::layout {

class BackdropWing : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> source;

    void LateUpdate() override {
        auto* own = GetComponent<engine::SpriteRenderer>();
        const engine::SpriteRenderer* from = source.Get();
        if (own && from && own->sprite != from->sprite) own->sprite = from->sprite;
    }
};

}  // namespace app::layout
