// Small builders for the screens: layout rectangles in reference pixels (1080 × 1920), images
// from the game's art, labels and buttons. Layout code reads as a description of the screen.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app::layout {

using engine::Vector2;

// Where a node sits: anchors (both at `anchor` unless stretched), pivot, offset and size.
struct Place {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 position{0.0f};
    Vector2 size{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    static Place At(Vector2 anchor, Vector2 position, Vector2 size) {
        return {anchor, anchor, position, size, {0.5f, 0.5f}};
    }
    static Place Centre(Vector2 position, Vector2 size) { return At({0.5f, 0.5f}, position, size); }
    // Fills the parent, inset by `margin` on every side.
    static Place Fill(float margin = 0.0f) {
        return {{0, 0}, {1, 1}, {0, 0}, {-2 * margin, -2 * margin}, {0.5f, 0.5f}};
    }
};

engine::GameObject& Node(const std::string& name, engine::Transform* parent, const Place& place);
engine::ui::RectTransform& RectOf(engine::GameObject& go);

// A panel root filling its parent, with the canvas group panels show and hide through.
engine::GameObject& PanelNode(const std::string& name, engine::Transform* parent, bool shown);

// Art from "Textures/UI/<name>" (nine-sliced when the art says so), or a plain colour.
engine::ui::Image& Picture(engine::GameObject& go, const std::string& sprite,
                           engine::Color tint = engine::Color::White(), bool raycast = false);
engine::ui::Image& Panel(const std::string& name, engine::Transform* parent, const Place& place,
                         const std::string& sprite, engine::Color tint = engine::Color::White(),
                         bool raycast = false);
engine::ui::Image& Picture(const std::string& name, engine::Transform* parent, const Place& place,
                           const std::string& spritePath,
                           engine::Color tint = engine::Color::White());

engine::ui::Text& Label(const std::string& name, engine::Transform* parent, const Place& place,
                        const std::string& text, int fontSize,
                        engine::Color color = engine::Color::White(),
                        engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter);

// A button with a background and, optionally, a caption and an icon.
engine::ui::Button& MakeButton(const std::string& name, engine::Transform* parent,
                               const Place& place, const std::string& sprite,
                               const std::string& caption = {}, int fontSize = 56,
                               const std::string& icon = {});

engine::Color Hex(const char* html);

// The screens' two text colours: dark ink on light panels, cream on the dimmed game.
inline engine::Color Ink() {
    return Hex("#3b3355");
}
inline engine::Color Cream() {
    return Hex("#fff7e6");
}
inline engine::Color Muted() {
    return Hex("#7a6f99");
}

// Puts a node at a point of its parent given from the parent's bottom-left corner.
void PlaceAt(engine::GameObject& go, Vector2 fromBottomLeft);

}  // namespace app::layout
