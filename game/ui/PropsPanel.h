// The prop-pack panel: one cell per pack of the prop table, with its contents, price and name.
// Pressing a pack selects it; BuyCallback grants the selected pack and announces it. This build
// has no payment service, so nothing calls BuyCallback and the panel says so.
#pragma once

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/PropShopInfo.h"
#include "game/ui/BasePanel.h"

namespace game {

class PropsItem;

class PropsPanel : public BasePanel {
public:
    std::vector<engine::Ref<engine::ui::Button>> buyBtn;
    engine::Ref<engine::ui::Button> closeBtn;
    std::vector<engine::Ref<PropsItem>> itemList;
    int buyIndex = 0;
    std::vector<const PropShopInfo*> awardList;
    bool hasAwardList = false;
    // Ours: the frame that marks the selected cell, and the line that tells the player the
    // packs cannot be bought here.
    engine::Ref<engine::GameObject> selection;
    engine::Ref<engine::ui::Text> notice;

    void Start() override;
    void Buy(int index);
    void Show() override;
    void UpdateUI();
    void BuyCallback();
    engine::ui::Button* BackButton() override { return closeBtn.Get(); }

private:
    void MarkSelection();
};

}  // namespace game
