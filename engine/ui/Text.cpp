/*
 * Builds a mesh of textured quads, one per drawn glyph, from a plain string or a translated
 * caption. Changes to text or style mark the vertices dirty; OnPopulateMesh lays the text out in
 * the object's rectangle, takes glyphs from the current face's atlas and records the atlas
 * generation. IsMeshStale compares that record, and the caption's translation generation, with the
 * present ones.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/core/Translation.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/MissingGlyphs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine::ui {
namespace {
constexpr int kMaxFontSize = 512;
}

const std::string& Text::GetText() const {
    RefreshCaption();
    return m_text;
}

void Text::SetText(std::string text) {
    m_caption.clear();
    if (text == m_text) return;
    m_text = std::move(text);
    SetVerticesDirty();
}

void Text::SetCaption(std::string msgid) {
    m_caption = std::move(msgid);
    // Forces a lookup even if the translations have not changed since the last caption. With an
    // empty msgid RefreshCaption returns at once and the old text stays.
    m_captionGeneration = -1;
    RefreshCaption();
    SetVerticesDirty();
}

// Looks the caption up again only when the translation generation has moved, so GetText can call
// it each time.
void Text::RefreshCaption() const {
    if (m_caption.empty() || m_captionGeneration == Translation::Generation()) return;
    m_text = Translation::Get(m_caption);
    m_captionGeneration = Translation::Generation();
}

void Text::SetFont(Font* font) {
    m_font = font;
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    // A rejected size leaves the old one in force; 1 and 512 are both accepted.
    if (size <= 0 || size > kMaxFontSize) {
        Log::Error("UI: font size " + std::to_string(size) + " is out of range");
        return;
    }
    m_fontSize = size;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    m_settings.alignment = alignment;
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    m_settings.horizontalOverflow = mode;
    SetVerticesDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    m_settings.verticalOverflow = mode;
    SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
    m_settings.lineSpacing = spacing;
    SetVerticesDirty();
}

FontFace* Text::Face() const {
    Font* font = m_font ? m_font : Font::Default();
    return font ? font->Face(m_fontSize) : nullptr;
}

TextLayout Text::Layout() {
    FontFace* face = Face();
    const RectTransform* rt = GetRectTransform();
    if (!face || !rt) return {};
    return TextLayout::Build(*face, GetText(), m_settings, rt->Rect());
}

float Text::PreferredWidth() {
    FontFace* face = Face();
    if (!face) return 0.0f;
    // Wrapping is switched off in a copy, so m_settings stays as it is and no real rectangle is
    // needed.
    TextSettings unwrapped = m_settings;
    unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
    unwrapped.verticalOverflow = VerticalWrapMode::Overflow;
    return TextLayout::Build(*face, GetText(), unwrapped, engine::Rect{}).Width();
}

float Text::PreferredHeight() {
    FontFace* face = Face();
    const RectTransform* rt = GetRectTransform();
    if (!face || !rt) return 0.0f;
    TextSettings settings = m_settings;
    // Horizontal wrapping is kept, so the height holds for the rectangle's current width; set the
    // width before asking.
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    return TextLayout::Build(*face, GetText(), settings, rt->Rect()).Height();
}

const Texture* Text::MainTexture() const {
    FontFace* face = Face();
    return face ? &face->Atlas().GetTexture() : nullptr;
}

bool Text::IsMeshStale() const {
    if (!m_caption.empty() && m_captionGeneration != Translation::Generation()) return true;
    FontFace* face = Face();
    return face && face->Atlas().Generation() != m_builtGeneration;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    FontFace* face = Face();
    if (!face) return;
    const TextLayout layout = Layout();
    FontAtlas& atlas = face->Atlas();
    const Color32 c = VertexColor();
    for (const PlacedGlyph& p : layout.Glyphs()) {
        // Noted before the bitmap test, so a missing glyph with nothing to draw is still reported.
        if (p.glyph && p.glyph->missing) MissingGlyphs::Note(p.code);
        if (!p.glyph || !p.glyph->hasBitmap) continue;
        const Glyph& g = *p.glyph;
        const Vector2 lo = p.pen + Vector2(g.left, g.bottom);
        const Vector2 hi = lo + Vector2(static_cast<float>(g.width), static_cast<float>(g.height));
        // Corners run bottom left, top left, top right, bottom right from this index; the second
        // quad starts at 4 and uses 4, 5, 6 and 6, 7, 4.
        const int first = vh.CurrentVertCount();
        vh.AddVert(Vector3(lo.x, lo.y, 0.0f), c, Vector2(g.atlasX, g.atlasY));
        vh.AddVert(Vector3(lo.x, hi.y, 0.0f), c, Vector2(g.atlasX, g.atlasY + g.height));
        vh.AddVert(Vector3(hi.x, hi.y, 0.0f), c, Vector2(g.atlasX + g.width, g.atlasY + g.height));
        vh.AddVert(Vector3(hi.x, lo.y, 0.0f), c, Vector2(g.atlasX + g.width, g.atlasY));
        vh.AddTriangle(first, first + 1, first + 2);
        vh.AddTriangle(first + 2, first + 3, first);
    }
    // UVs were written in atlas pixels: the atlas may have grown while this text added glyphs,
    // so they are normalized only once every glyph is in.
    const Vector2 size(static_cast<float>(atlas.Width()), static_cast<float>(atlas.Height()));
    for (int i = 0; i < vh.CurrentVertCount(); ++i) {
        UIVertex v;
        vh.PopulateUIVertex(v, i);
        // Pixel 64 in an atlas 256 wide becomes 0.25.
        v.uv0 /= size;
        vh.SetUIVertex(v, i);
    }
    atlas.Flush();
    // Read after layout and Flush, so changes this text made to the atlas do not make its own mesh
    // look stale.
    m_builtGeneration = atlas.Generation();
}

}  // namespace engine::ui
