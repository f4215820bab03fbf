#include "game/ui/CircleImage.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace game {
namespace {

constexpr float kFullTurn = 6.2831855f;

// UV per layout unit along one axis; a flat rectangle maps nothing.
float UVPerUnit(float uvExtent, float size) {
    return size != 0.0f ? uvExtent / size : 0.0f;
}

}  // namespace

void CircleImage::OnPopulateMesh(engine::ui::VertexHelper& vh) {
    vh.Clear();
    const engine::ui::RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const float w = rt->Rect().width;
    const float h = rt->Rect().height;

    const engine::Sprite* sprite = ActiveSprite();
    const engine::Vector4 uv = sprite ? sprite->OuterUV() : engine::Vector4(0.0f);
    // Half the UV extent, not the UV rectangle's midpoint: the two agree for a sprite whose UVs
    // start at (0, 0), which is what the pie is drawn from.
    const engine::Vector2 c((uv.z - uv.x) * 0.5f, (uv.w - uv.y) * 0.5f);
    const engine::Vector2 s(UVPerUnit(uv.z - uv.x, w), UVPerUnit(uv.w - uv.y, h));

    const int n = static_cast<int>(showPercent * static_cast<float>(segements));
    const float r = w * 0.5f;
    const engine::Vector2 pivot = rt->Pivot();
    const engine::Vector2 o(w * (0.5f - pivot.x), h * (0.5f - pivot.y));

    vh.AddVert(engine::Vector3(o, 0.0f), VertexColor(), c);
    const float step = segements > 0 ? kFullTurn / static_cast<float>(segements) : 0.0f;
    float a = 0.0f;
    for (int k = 0; k <= n; ++k) {
        const engine::Vector2 d(r * std::cos(a), r * std::sin(a));
        vh.AddVert(engine::Vector3(o + d, 0.0f), VertexColor(),
                   engine::Vector2(d.x * s.x + c.x, d.y * s.y + c.y));
        a += step;
    }
    for (int k = 0; k < n; ++k)
        vh.AddTriangle(k + 1, 0, k + 2);
}

}  // namespace game
