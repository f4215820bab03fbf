/*
 * Turns Place rectangles and sprite names into UI objects in the current engine's world, so an
 * engine must be running before a builder is called. Every object made here comes from Node, which
 * gives it a RectTransform and the UI layer; the other builders then add a canvas group, image,
 * text or button. Sprites go through ApplySprite, which picks nine-slicing from the art itself.
 * MakeButton combines these pieces: one node carries background and button, with icon and caption
 * as children.
 */
#include "app/layout/UiFactory.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Font.h"

namespace app::layout {

// The cast is unchecked: the object must have been created with a RectTransform, as Node does.
engine::ui::RectTransform& RectOf(engine::GameObject& go) {
    return static_cast<engine::ui::RectTransform&>(go.GetTransform());
}

engine::GameObject& Node(const std::string& name, engine::Transform* parent, const Place& place) {
    // The RectTransform is handed over at creation, which is what lets RectOf cast below.
    auto& go = engine::Engine::Current().GetWorld().CreateGameObject(
        name, parent, std::make_unique<engine::ui::RectTransform>());
    go.SetLayer(engine::LayerMask::kUI);
    auto& rt = RectOf(go);
    rt.SetAnchors(place.anchorMin, place.anchorMax);
    rt.SetPivot(place.pivot);
    rt.SetSizeDelta(place.size);
    rt.SetAnchoredPosition(place.position);
    return go;
}

// A hidden panel stays active, with alpha 0 and raycasts off. Showing it later takes both, since
// alpha alone would leave it deaf to taps.
engine::GameObject& PanelNode(const std::string& name, engine::Transform* parent, bool shown) {
    auto& go = Node(name, parent, Place::Fill());
    auto& group = go.AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(shown ? 1.0f : 0.0f);
    group.SetBlocksRaycasts(shown);
    return go;
}

// Pivot and size delta are kept, so the pivot lands on the point. The node needs a size of its
// own: one stretched with Place::Fill() has a delta of 0 and would collapse.
void PlaceAt(engine::GameObject& go, Vector2 fromBottomLeft) {
    auto& rt = RectOf(go);
    rt.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt.SetAnchoredPosition(fromBottomLeft);
}

// Text that does not parse gives white.
engine::Color Hex(const char* html) {
    return engine::ParseHtmlColor(html).value_or(engine::Color::White());
}

static void ApplySprite(engine::ui::Image& image, const std::string& path) {
    if (path.empty()) return;
    const engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>(path);
    image.SetSprite(sprite);
    // One border above zero is enough for slicing; without a loaded sprite the type is left alone.
    if (sprite && (sprite->border.x > 0 || sprite->border.y > 0 || sprite->border.z > 0 ||
                   sprite->border.w > 0))
        image.SetType(engine::ui::Image::Type::Sliced);
}

engine::ui::Image& Picture(engine::GameObject& go, const std::string& sprite, engine::Color tint,
                           bool raycast) {
    auto& image = go.AddComponent<engine::ui::Image>();
    // The empty name is tested before the folder is prefixed, or a plain colour would try to load
    // the bare folder path.
    ApplySprite(image, sprite.empty() ? std::string() : "Textures/UI/" + sprite);
    image.SetColor(tint);
    image.SetRaycastTarget(raycast);
    return image;
}

engine::ui::Image& Panel(const std::string& name, engine::Transform* parent, const Place& place,
                         const std::string& sprite, engine::Color tint, bool raycast) {
    return Picture(Node(name, parent, place), sprite, tint, raycast);
}

// Unlike the overload above, this takes the full resource path and keeps the sprite's proportions.
engine::ui::Image& Picture(const std::string& name, engine::Transform* parent, const Place& place,
                           const std::string& spritePath, engine::Color tint) {
    auto& image = Node(name, parent, place).AddComponent<engine::ui::Image>();
    ApplySprite(image, spritePath);
    image.SetColor(tint);
    image.SetRaycastTarget(false);
    image.SetPreserveAspect(true);
    return image;
}

engine::ui::Text& Label(const std::string& name, engine::Transform* parent, const Place& place,
                        const std::string& text, int fontSize, engine::Color color,
                        engine::ui::TextAnchor align) {
    auto& label = Node(name, parent, place).AddComponent<engine::ui::Text>();
    label.SetFont(engine::ui::Font::Default());
    label.SetFontSize(fontSize);
    label.SetAlignment(align);
    label.SetColor(color);
    // Placeholders that the panels replace are captions too: the catalogue leaves them as they are.
    label.SetCaption(text);
    label.SetRaycastTarget(false);
    return label;
}

engine::ui::Button& MakeButton(const std::string& name, engine::Transform* parent,
                               const Place& place, const std::string& sprite,
                               const std::string& caption, int fontSize, const std::string& icon) {
    auto& go = Node(name, parent, place);
    // The background alone takes taps; icon and caption are built with raycasts off, so they never
    // cover it.
    auto& background = Picture(go, sprite, engine::Color::White(), true);
    auto& button = go.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&background);
    // An icon alone fills most of its button; beside a caption it leaves the caption room.
    const float side = std::min(place.size.x, place.size.y) * (caption.empty() ? 0.62f : 0.5f);
    if (!icon.empty()) {
        // For a 370 × 170 button with a caption, side is 85 and the icon's centre sits at -185 +
        // 68 = -117, so it ends 1.3 × 85 = 110.5 from the left edge.
        const Vector2 at =
            caption.empty() ? Vector2(0.0f) : Vector2(-place.size.x * 0.5f + side * 0.8f, 0.0f);
        Picture("Icon", &go.GetTransform(), Place::Centre(at, {side, side}), "Textures/UI/" + icon);
    }
    if (!caption.empty()) {
        // Beside an icon the caption starts where the icon ends, so that neither covers the other.
        const float left = icon.empty() ? 0.0f : side * 1.3f + 4.0f;
        // In that example left is 114.5 and right 12: the caption is 126.5 narrower than the
        // button and shifted by 51.25, running from 114.5 to 358.
        const float right = icon.empty() ? 0.0f : 12.0f;
        // (a stretched rectangle: a position from the centre and a size beside the button's)
        Label(
            "Caption", &go.GetTransform(),
            Place{
                {0, 0}, {1, 1}, {(left - right) * 0.5f, 4.0f}, {-left - right, 0.0f}, {0.5f, 0.5f}},
            caption, fontSize, engine::Color::White());
    }
    return button;
}

}  // namespace app::layout
