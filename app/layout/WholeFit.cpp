#include "app/layout/WholeFit.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace app::layout {

void WholeFit::Fit() {
    // The canvas follows the window when it is drawn, after this: it is asked now, so a resized
    // window is fitted in the frame that shows it.
    engine::Transform* root = &GetTransform();
    while (root->Parent())
        root = root->Parent();
    if (auto* canvas = root->GetGameObject().GetComponent<engine::ui::Canvas>())
        canvas->UpdateScreenRect();
    auto* image = GetComponent<engine::ui::Image>();
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    auto* parentRect = dynamic_cast<engine::ui::RectTransform*>(GetTransform().Parent());
    if (!image || !rect || !parentRect || !image->ActiveSprite()) return;
    const engine::Vector2 own = image->ActiveSprite()->Size();
    const engine::Rect parent = parentRect->Rect();
    if (own.x <= 0.0f || own.y <= 0.0f || parent.width <= 0.0f || parent.height <= 0.0f) return;
    const float aspect = own.x / own.y;
    engine::Vector2 size{parent.width, parent.height};
    if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / aspect;
    }
    if (rect->SizeDelta() != size) rect->SetSizeDelta(size);
}

}  // namespace app::layout
