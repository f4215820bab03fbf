/*
 * Draws one shop cell and passes its selection on to the shop panel. SetData supplies the record,
 * UnLock loads its icon and enables the button, and a press runs Select, which frames the cell and
 * hands the record to the panel method for its kind.
 */
#include "game/ui/ShopItem.h"

#include <string>

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "game/ui/PanelControls.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/UIManager.h"

namespace game {

void ShopItem::Start() {
    Bind(btn, [this] { Select(); });
    if (engine::ui::Button* b = btn.Get()) b->SetEnabled(false);
}

void ShopItem::UpdateUI() {
    std::string name;
    if (const auto* ball = std::get_if<const BallInfo*>(&info); ball && *ball)
        name = (*ball)->IconName.value_or("");
    if (const auto* skin = std::get_if<const SkinInfo*>(&info); skin && *skin)
        name = (*skin)->IconName.value_or("");
    if (engine::ui::Image* image = icon.Get())
        image->SetSprite(engine::Resources::Load<engine::Sprite>("Textures/shop/" + name));
}

// Calls back and forth with the panel: the panel records this cell as selected and calls Select
// again, and that second round ends because the panel returns early for the cell it already holds.
void ShopItem::Select() {
    SetActive(pitchOn, true);
    ShopPanel* shop = UIManager::Instance().ShopPanel.Get();
    if (!shop) return;
    // The variant holds one kind at a time, so at most one of the two branches runs; a null record
    // runs neither.
    if (const auto* ball = std::get_if<const BallInfo*>(&info); ball && *ball)
        shop->SelectBallItem(*this, **ball);
    if (const auto* skin = std::get_if<const SkinInfo*>(&info); skin && *skin)
        shop->SelectSkinItem(*this, **skin);
}

void ShopItem::UnSelect() {
    SetActive(pitchOn, false);
}

void ShopItem::Lock() {
    SetActive(icon, false);
    SetActive(pitchOn, false);
    SetActive(lockImage, true);
    if (engine::ui::Button* b = btn.Get()) b->SetEnabled(false);
}

void ShopItem::UnLock() {
    // The sprite is set before the icon is switched on, so the cell does not appear with an old
    // picture.
    UpdateUI();
    SetActive(icon, true);
    SetActive(lockImage, false);
    if (engine::ui::Button* b = btn.Get()) b->SetEnabled(true);
}

}  // namespace game
