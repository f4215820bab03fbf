/*
 * Draws one textured quad: the setters ignore an unchanged value and otherwise mark the vertices
 * dirty, and OnPopulateMesh builds the corners from the layout rectangle and the UV rectangle.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine::ui {

void RawImage::SetTexture(const Texture* texture) {
    if (texture == m_texture) return;
    m_texture = texture;
    SetVerticesDirty();
}

void RawImage::SetUVRect(engine::Rect uvRect) {
    if (uvRect == m_uvRect) return;
    m_uvRect = uvRect;
    SetVerticesDirty();
}

const Texture* RawImage::MainTexture() const {
    return m_texture ? m_texture : Graphic::MainTexture();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const RectTransform* rt = GetRectTransform();
    // Clear has already run, so without a RectTransform the mesh stays empty.
    if (!rt) return;
    const engine::Rect r = rt->Rect();
    const Vector2 lo = m_uvRect.Min();
    const Vector2 hi = m_uvRect.Max();
    const Color32 c = VertexColor();
    vh.AddVert(Vector3(r.x, r.y, 0.0f), c, Vector2(lo.x, lo.y));
    vh.AddVert(Vector3(r.x, r.y + r.height, 0.0f), c, Vector2(lo.x, hi.y));
    vh.AddVert(Vector3(r.x + r.width, r.y + r.height, 0.0f), c, Vector2(hi.x, hi.y));
    vh.AddVert(Vector3(r.x + r.width, r.y, 0.0f), c, Vector2(hi.x, lo.y));
    // The corners run lower-left, upper-left, upper-right, lower-right, so both triangles share
    // the 0-2 diagonal and wind the same way.
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

}  // namespace engine::ui
