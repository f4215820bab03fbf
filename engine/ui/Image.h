// A picture: a sprite (or plain colour) drawn into the rectangle as a simple quad, a nine-slice
// (Sliced: the sprite's border keeps its size, the middle stretches) or a partly filled shape
// (Filled: horizontally, vertically or radially by fillAmount, for bars and cooldown dials).
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins by method: Horizontal Left/Right, Vertical Bottom/Top, Radial360
    // Bottom/Right/Top/Left (the side the fill starts from).
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    const Sprite* GetSprite() const { return m_sprite; }
    void SetSprite(const Sprite* sprite);
    const Sprite* OverrideSprite() const { return m_overrideSprite; }
    void SetOverrideSprite(const Sprite* sprite);
    // The sprite being shown: the override when one is set, else the sprite.
    const Sprite* ActiveSprite() const { return m_overrideSprite ? m_overrideSprite : m_sprite; }

    Type GetType() const { return m_type; }
    void SetType(Type type);
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method);
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin);
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool fill);
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve);

    // Sizes the rectangle to the sprite's own size (one unit a pixel at 100 pixels per unit).
    void SetNativeSize();
    // Sprite pixels per layout unit.
    float PixelsPerUnit() const;

    const Texture* MainTexture() const override;
    void OnPopulateMesh(VertexHelper& vh) override;

protected:
    // The drawn area in local space (xmin, ymin, xmax, ymax): the rectangle, shrunk to the
    // sprite's aspect when preserveAspect asks.
    Vector4 DrawingDimensions(bool preserveAspect) const;
    // The sprite's outer UV rectangle, or the whole texture when there is no sprite.
    Vector4 OuterUVOrFull() const;

private:
    void GenerateSimple(VertexHelper& vh) const;
    void GenerateSliced(VertexHelper& vh) const;
    void GenerateFilled(VertexHelper& vh) const;
    void GenerateRadial(VertexHelper& vh, Vector4 v, Vector4 uv) const;
    bool HasBorder() const;

    const Sprite* m_sprite = nullptr;
    const Sprite* m_overrideSprite = nullptr;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    bool m_fillCenter = true;
    bool m_preserveAspect = false;
};

}  // namespace engine::ui
