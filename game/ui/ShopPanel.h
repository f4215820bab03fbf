// The shop of ball styles and scene skins, on two pages. A purchase spends a fixed price on a
// random item of the current page that the player does not own yet and selects it; owned items
// are selected freely, and a selection is applied to the live board at once. A small 3D stage
// shows two numbered bodies in the selected style falling onto a plank with the selected skin
// while the shop is open. The shop does not pause play.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/Cube.h"
#include "game/data/BallInfo.h"
#include "game/data/SkinInfo.h"
#include "game/ui/BasePanel.h"
#include "game/ui/ShopItem.h"
#include "game/ui/ShopScrollRect.h"

namespace game {

class ShopPanel : public BasePanel {
public:
    // Parents of the ball-style cells and of the skin cells, in display order.
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::Transform> parent2;
    engine::Ref<engine::ui::Button> buy;
    engine::Ref<engine::ui::Button> addGold;
    engine::Ref<engine::ui::Button> leftBtn;
    engine::Ref<engine::ui::Button> rightBtn;
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::Text> useGoldText;
    engine::Ref<engine::ui::Text> addGoldText;
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> goldText;
    // Ours: under the buy button, why it cannot be pressed ("500 gold needed", "All balls
    // owned"); empty while it can.
    engine::Ref<engine::ui::Text> buyNote;
    engine::Ref<ShopScrollRect> scrollRect;
    // The preview stage: active only while the shop is shown.
    engine::Ref<engine::GameObject> shopScene;
    engine::Ref<Cube> cube1;
    engine::Ref<Cube> cube2;
    // The first mesh renderer under it carries the skin.
    engine::Ref<engine::GameObject> plank;

    engine::Ref<ShopItem> selectBallItem;
    engine::Ref<ShopItem> selectSkinItem;
    int useGoldNum = 500;
    int addGoldNum = 150;
    std::map<int, engine::Ref<ShopItem>> ballDic;
    std::map<int, engine::Ref<ShopItem>> skinDic;
    bool isBallShop = true;

    void Start() override;
    void SetData();
    void Show() override;
    void Close() override;
    engine::ui::Button* BackButton() override { return closeBtn.Get(); }
    void UpdateUI();
    void UpdateLeftRightBtn();
    void LeftClick();
    void RightClick();
    std::vector<int> GetCanBuyBall() const;
    std::vector<int> GetCanBuySkin() const;
    // A not-owned ID of the page, uniformly at random; -1 when all are owned.
    int RandomBallID() const;
    int RandomSkinID() const;
    void Buy();
    void AddGold();
    void SelectBallItem(ShopItem& item, const BallInfo& info);
    void SelectSkinItem(ShopItem& item, const SkinInfo& info);
    void CubeSetMest(const std::string& name);
    void PlankSetMaterial(const std::string& name);
    // Makes the gold button pressable exactly when the rewarded placement has an advert ready.
    void UpdateADBtn();

private:
    void PlaceGoldButtons();
    std::string BuyRefusal(bool left, bool paid) const;
    void RestartPreview();

    // Where the preview bodies start, so that every opening drops them afresh.
    engine::Vector3 m_cube1Start{0.0f};
    engine::Vector3 m_cube2Start{0.0f};
};

}  // namespace game
