/*
 * Builds an image's mesh in one of three shapes: one quad, nine quads with fixed borders, or the
 * part left by a fill. The setters store a choice and mark the mesh dirty; on the next rebuild
 * OnPopulateMesh picks the generator. Simple and filled images start from DrawingDimensions and
 * OuterUVOrFull, both ordered left, bottom, right, top, and a fill cuts position and UV by the
 * same share so the sprite isn't squeezed. Sliced images use the whole rectangle and ignore the
 * preserved aspect.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine::ui {
namespace {

// Layout units are reference pixels: a sprite of 100 pixels per unit shows one pixel a unit.
constexpr float kReferencePixelsPerUnit = 100.0f;

// Indices are offset by the vertices already present, so quads can be appended to one mesh.
void AddQuad(VertexHelper& vh, Vector2 lo, Vector2 hi, Color32 c, Vector2 uvLo, Vector2 uvHi) {
    const int first = vh.CurrentVertCount();
    vh.AddVert(Vector3(lo.x, lo.y, 0.0f), c, Vector2(uvLo.x, uvLo.y));
    vh.AddVert(Vector3(lo.x, hi.y, 0.0f), c, Vector2(uvLo.x, uvHi.y));
    vh.AddVert(Vector3(hi.x, hi.y, 0.0f), c, Vector2(uvHi.x, uvHi.y));
    vh.AddVert(Vector3(hi.x, lo.y, 0.0f), c, Vector2(uvHi.x, uvLo.y));
    vh.AddTriangle(first, first + 1, first + 2);
    vh.AddTriangle(first + 2, first + 3, first);
}

// Where a ray from the centre at `angle` leaves the square [-1, 1]².
Vector2 SquareBoundaryPoint(float angle) {
    const Vector2 d(std::cos(angle), std::sin(angle));
    // Dividing by the larger component puts that one on an edge; sine and cosine are never both 0.
    // At 45 degrees both become 1, the corner.
    return d / std::max(std::fabs(d.x), std::fabs(d.y));
}

}  // namespace

void Image::SetSprite(const Sprite* sprite) {
    if (sprite == m_sprite) return;
    m_sprite = sprite;
    SetVerticesDirty();
}

void Image::SetOverrideSprite(const Sprite* sprite) {
    if (sprite == m_overrideSprite) return;
    m_overrideSprite = sprite;
    SetVerticesDirty();
}

void Image::SetType(Type type) {
    m_type = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    m_fillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    m_fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so setting 1.5 on a full image rebuilds nothing.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == m_fillAmount) return;
    m_fillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    m_fillClockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    m_fillCenter = fill;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    m_preserveAspect = preserve;
    SetVerticesDirty();
}

float Image::PixelsPerUnit() const {
    const Sprite* s = ActiveSprite();
    // A sprite of 200 pixels per unit gives 2, two sprite pixels to a layout unit.
    return s ? s->pixelsPerUnit / kReferencePixelsPerUnit : 1.0f;
}

void Image::SetNativeSize() {
    const Sprite* s = ActiveSprite();
    RectTransform* rt = GetRectTransform();
    if (!s || !rt) return;
    // Bringing the anchors together first makes the size delta the whole size: a 64x32 sprite at
    // 200 pixels per unit becomes 32x16.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(Vector2(s->rect.width, s->rect.height) / PixelsPerUnit());
}

const Texture* Image::MainTexture() const {
    const Sprite* s = ActiveSprite();
    // A sprite's texture wins over the material's, even when it is null.
    return s ? s->texture : Graphic::MainTexture();
}

Vector4 Image::OuterUVOrFull() const {
    const Sprite* s = ActiveSprite();
    return s ? s->OuterUV() : Vector4(0.0f, 0.0f, 1.0f, 1.0f);
}

Vector4 Image::DrawingDimensions(bool preserveAspect) const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return Vector4(0.0f);
    engine::Rect r = rt->Rect();
    const Sprite* s = ActiveSprite();
    if (preserveAspect && s && s->rect.width > 0 && s->rect.height > 0 && r.width > 0 &&
        r.height > 0) {
        const float spriteRatio = s->rect.width / s->rect.height;
        const float rectRatio = r.width / r.height;
        const Vector2 pivot = rt->Pivot();
        // A sprite relatively wider than the rectangle keeps the full width and loses height,
        // otherwise the reverse; the pivot splits the spare room. A 200x100 sprite in a 100x100
        // rectangle becomes 50 high, and with pivot.y = 0.5 moves up 25.
        if (spriteRatio > rectRatio) {
            const float oldHeight = r.height;
            r.height = r.width / spriteRatio;
            r.y += (oldHeight - r.height) * pivot.y;
        } else {
            const float oldWidth = r.width;
            r.width = r.height * spriteRatio;
            r.x += (oldWidth - r.width) * pivot.x;
        }
    }
    return Vector4(r.x, r.y, r.x + r.width, r.y + r.height);
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    if (!GetRectTransform()) return;
    switch (m_type) {
        case Type::Simple:
            GenerateSimple(vh);
            break;
        case Type::Sliced:
            if (HasBorder()) {
                GenerateSliced(vh);
            } else {
                GenerateSimple(vh);
            }
            break;
        case Type::Filled:
            GenerateFilled(vh);
            break;
    }
}

bool Image::HasBorder() const {
    const Sprite* s = ActiveSprite();
    return s && (s->border.x > 0 || s->border.y > 0 || s->border.z > 0 || s->border.w > 0);
}

void Image::GenerateSimple(VertexHelper& vh) const {
    const Vector4 v = DrawingDimensions(m_preserveAspect);
    const Vector4 uv = OuterUVOrFull();
    AddQuad(vh, {v.x, v.y}, {v.z, v.w}, VertexColor(), {uv.x, uv.y}, {uv.z, uv.w});
}

void Image::GenerateSliced(VertexHelper& vh) const {
    // Needs a sprite: OnPopulateMesh comes here only after HasBorder has found one.
    const Sprite& s = *ActiveSprite();
    const engine::Rect r = GetRectTransform()->Rect();
    const Vector4 outer = s.OuterUV();
    const float tw = s.texture ? static_cast<float>(s.texture->Width()) : 0.0f;
    const float th = s.texture ? static_cast<float>(s.texture->Height()) : 0.0f;
    // Taken from the border in texture pixels, before any scaling or shrinking, so a shrunken
    // corner still shows its whole part of the sprite.
    const Vector4 inner = (tw > 0 && th > 0)
                              ? Vector4((s.rect.x + s.border.x) / tw, (s.rect.y + s.border.y) / th,
                                        (s.rect.x + s.rect.width - s.border.z) / tw,
                                        (s.rect.y + s.rect.height - s.border.w) / th)
                              : Vector4(0.0f);

    // Borders in layout units; when the rectangle is smaller than the two borders together,
    // both shrink in proportion so they still meet.
    Vector4 border = s.border / PixelsPerUnit();
    const float bx = border.x + border.z;
    const float by = border.y + border.w;
    // bx and by keep the original sums, so both borders shrink by one factor. Borders of 20 and 40
    // in a width of 30 become 10 and 20, and the middle column has no width.
    if (bx > r.width && bx > 0) {
        border.x *= r.width / bx;
        border.z *= r.width / bx;
    }
    if (by > r.height && by > 0) {
        border.y *= r.height / by;
        border.w *= r.height / by;
    }

    // Four cut lines each way bound a 3x3 grid: corners keep the border's size, edges stretch
    // along one axis and the centre along both.
    const float xs[4] = {r.x, r.x + border.x, r.x + r.width - border.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + border.y, r.y + r.height - border.w, r.y + r.height};
    const float us[4] = {outer.x, inner.x, inner.z, outer.z};
    const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    const Color32 c = VertexColor();
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!m_fillCenter && x == 1 && y == 1) continue;
            AddQuad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, c, {us[x], vs[y]},
                    {us[x + 1], vs[y + 1]});
        }
    }
}

void Image::GenerateFilled(VertexHelper& vh) const {
    // Nothing visible is left of a fill this small.
    if (m_fillAmount < 0.001f) return;
    Vector4 v = DrawingDimensions(m_preserveAspect);
    Vector4 uv = OuterUVOrFull();
    if (m_fillMethod == FillMethod::Radial360) {
        GenerateRadial(vh, v, uv);
        return;
    }
    // x, z along the fill's axis for horizontal fills; y, w for vertical ones.
    const bool horizontal = m_fillMethod == FillMethod::Horizontal;
    // References into v and uv, so the cut below changes the corners passed to AddQuad.
    float& lo = horizontal ? v.x : v.y;
    float& hi = horizontal ? v.z : v.w;
    float& uvLo = horizontal ? uv.x : uv.y;
    float& uvHi = horizontal ? uv.z : uv.w;
    const float size = (hi - lo) * m_fillAmount;
    const float uvSize = (uvHi - uvLo) * m_fillAmount;
    // Origin 1 fills from the right or top, every other value from the left or bottom. From 0 to
    // 200 with a fill of 0.25, origin 1 leaves 150 to 200, and the last quarter of the UV range.
    if (m_fillOrigin == 1) {
        lo = hi - size;
        uvLo = uvHi - uvSize;
    } else {
        hi = lo + size;
        uvHi = uvLo + uvSize;
    }
    AddQuad(vh, {v.x, v.y}, {v.z, v.w}, VertexColor(), {uv.x, uv.y}, {uv.z, uv.w});
}

// The filled sector as a fan around the centre: the boundary point where the fill starts, every
// corner it sweeps past, and the point where it ends. Angles are measured in the rectangle
// squashed to a square, so an eighth of a fill always reaches a corner.
void Image::GenerateRadial(VertexHelper& vh, Vector4 v, Vector4 uv) const {
    constexpr float kPi = std::numbers::pi_v<float>;
    // Bottom, right, top, left, with y up; an origin outside 0 to 3 is clamped.
    constexpr float kStartAngles[4] = {-kPi * 0.5f, 0.0f, kPi * 0.5f, kPi};
    const float start = kStartAngles[std::clamp(m_fillOrigin, 0, 3)];
    const float dir = m_fillClockwise ? -1.0f : 1.0f;
    const float sweep = m_fillAmount * 2.0f * kPi;

    std::vector<Vector2> boundary{SquareBoundaryPoint(start)};
    for (int k = 0; k < 4; ++k) {
        // Seen from a side's midpoint the corners lie at odd multiples of 45 degrees.
        const float offset = kPi * 0.25f + static_cast<float>(k) * kPi * 0.5f;
        // A corner exactly at the end is left out, since the end point lands on it. A clockwise
        // fill of 0.3 from the bottom sweeps 108 degrees: it passes the corner (-1, -1) at 45, not
        // the one at 135, and ends near (-1, 0.32).
        if (offset >= sweep) break;
        boundary.push_back(SquareBoundaryPoint(start + dir * offset));
    }
    boundary.push_back(SquareBoundaryPoint(start + dir * sweep));

    const Color32 c = VertexColor();
    auto addPoint = [&](Vector2 p) {
        const Vector2 t = (p + Vector2(1.0f)) * 0.5f;
        vh.AddVert(Vector3(v.x + (v.z - v.x) * t.x, v.y + (v.w - v.y) * t.y, 0.0f), c,
                   Vector2(uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y));
    };
    addPoint(Vector2(0.0f));
    for (Vector2 p : boundary)
        addPoint(p);
    const int count = static_cast<int>(boundary.size());
    // Vertex 0 is the centre, so the boundary points are vertices 1 to count. A full circle has 6
    // of them, its start repeated at the end, and gives 5 triangles.
    for (int i = 1; i < count; ++i)
        vh.AddTriangle(0, i, i + 1);
}

}  // namespace engine::ui
