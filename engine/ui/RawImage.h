// A texture drawn into the rectangle as one quad, showing the part of it given by uvRect.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
public:
    const Texture* GetTexture() const { return m_texture; }
    void SetTexture(const Texture* texture);
    // The part of the texture shown, in UV space (x, y, width, height).
    engine::Rect UVRect() const { return m_uvRect; }
    void SetUVRect(engine::Rect uvRect);

    const Texture* MainTexture() const override;
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    const Texture* m_texture = nullptr;
    engine::Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
