/*
 * Runs the shop, where gold buys a random ball style or skin the player does not own yet. Start
 * ties the cells to the table records, and later calls find a cell through the resulting maps by
 * record ID. Gold, ownership and selection live in GameData, so each purchase changes them there
 * first and then redraws through UpdateUI. The page scroller's target sets isBallShop, which
 * decides what Buy draws from. Choosing a cell also restyles the battle and the preview stage.
 */
#include "game/ui/ShopPanel.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Translation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/battle/BattleManager.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"
#include "game/ui/GamePanel.h"
#include "game/ui/PanelControls.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

constexpr float kBuyBesideGoldX = -158.0f;

// Keeps the table's order and skips null records. A missing owned list counts as owning nothing,
// so the whole table comes back; with records 1, 2, 3 and 1, 3 owned, the result is just 2.
template <class Info>
std::vector<int> NotOwned(const std::vector<const Info*>& table,
                          const std::optional<std::vector<int>>& owned) {
    std::vector<int> ids;
    for (const Info* info : table) {
        if (!info) continue;
        if (owned && std::find(owned->begin(), owned->end(), info->ID) != owned->end()) continue;
        ids.push_back(info->ID);
    }
    return ids;
}

// Gives -1 when there is nothing to pick, so no record may use -1 as its ID.
int PickOne(const std::vector<int>& ids) {
    if (ids.empty()) return -1;
    return ids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

// Matches by position: the first cell takes the first record, and so on until either side runs
// out. With 9 cells and 7 records the last two cells get no data. A null record still uses up its
// cell, so the later pairs do not shift. Reordering the cells in the layout therefore changes what
// they sell.
template <class Info>
void Pair(engine::Transform* cells, const std::vector<const Info*>& table,
          std::map<int, engine::Ref<ShopItem>>& dic) {
    if (!cells) return;
    const std::vector<ShopItem*> items =
        cells->GetGameObject().GetComponentsInChildren<ShopItem>(true);
    for (std::size_t i = 0; i < items.size() && i < table.size(); ++i) {
        if (!table[i]) continue;
        items[i]->SetData(table[i]);
        dic[table[i]->ID] = items[i];
    }
}

// Null for an ID without a cell, so callers test the result before using it.
ShopItem* Find(const std::map<int, engine::Ref<ShopItem>>& dic, int id) {
    const auto it = dic.find(id);
    return it == dic.end() ? nullptr : it->second.Get();
}

void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool on) {
    if (engine::ui::Button* b = button.Get()) b->SetInteractable(on);
}

}  // namespace

void ShopPanel::Start() {
    Bind(buy, [this] { Buy(); });
    Bind(addGold, [this] { AddGold(); });
    Bind(leftBtn, [this] { LeftClick(); });
    Bind(rightBtn, [this] { RightClick(); });
    Bind(closeBtn, [this] { Close(); });
    if (ShopScrollRect* pages = scrollRect.Get())
        pages->AddAction([this] { UpdateLeftRightBtn(); });
    // Kept before the preview first moves the cubes; RestartPreview puts them back here at each
    // showing.
    if (Cube* c = cube1.Get()) m_cube1Start = c->GetTransform().LocalPosition();
    if (Cube* c = cube2.Get()) m_cube2Start = c->GetTransform().LocalPosition();
    SetData();
    PlaceGoldButtons();
}

// With addGold hidden, the buy button takes the middle at x = 0; otherwise it stands at
// kBuyBesideGoldX to leave room. Its height is kept.
void ShopPanel::PlaceGoldButtons() {
    const bool rewarded = GameData::Instance().IsAD;
    SetActive(addGold, rewarded);
    if (engine::ui::Button* b = buy.Get()) {
        engine::Transform& t = b->GetTransform();
        const engine::Vector3 at = t.LocalPosition();
        t.SetLocalPosition({rewarded ? kBuyBesideGoldX : 0.0f, at.y, 0.0f});
    }
}

// The maps must be filled before the selected cells are looked up in them. A stored ID with no
// cell leaves that selection null, which the later code tolerates.
void ShopPanel::SetData() {
    const StaticData& tables = StaticData::Instance();
    Pair(parent.Get(), tables.GetBallInfoList(), ballDic);
    Pair(parent2.Get(), tables.GetSkinInfoList(), skinDic);
    const game::PlayerInfo& player = GameData::Instance().PlayerInfo();
    selectBallItem = Find(ballDic, player.SelectBallID);
    selectSkinItem = Find(skinDic, player.SelectSkinID);
}

void ShopPanel::Show() {
    BasePanel::Show();
    UpdateUI();
    RestartPreview();
}

// Puts the stage in the same state at each showing, however the cubes came to rest last time: pose
// first, then levels and bodies, then the player's chosen ball and skin.
void ShopPanel::RestartPreview() {
    Cube* first = cube1.Get();
    Cube* second = cube2.Get();
    // Back to where they start, before the stage wakes: the bodies enter the physics world there.
    if (first) first->GetTransform().SetLocalPosition(m_cube1Start);
    if (second) second->GetTransform().SetLocalPosition(m_cube2Start);
    for (Cube* c : {first, second})
        if (c) c->GetTransform().SetLocalRotation(engine::IdentityRotation());
    SetActive(shopScene, true);
    if (first) first->SetLevel(1, true);
    if (second) second->SetLevel(2, true);
    if (first) first->OpenRigidbody();
    if (second) second->OpenRigidbody();
    const StaticData& tables = StaticData::Instance();
    const game::PlayerInfo& player = GameData::Instance().PlayerInfo();
    if (const BallInfo* ball = tables.GetBallInfo(player.SelectBallID))
        CubeSetMest(ball->MeshName.value_or(""));
    if (const SkinInfo* skin = tables.GetSkinInfo(player.SelectSkinID))
        PlankSetMaterial(skin->TexturesName.value_or(""));
}

void ShopPanel::Close() {
    SetActive(shopScene, false);
    BasePanel::Close();
}

// Cells are only unlocked here, never locked again, so it can run after any change in gold or
// ownership.
void ShopPanel::UpdateUI() {
    const game::PlayerInfo& player = GameData::Instance().PlayerInfo();
    if (player.BallIDList)
        for (int id : *player.BallIDList)
            if (ShopItem* cell = Find(ballDic, id)) cell->UnLock();
    if (player.SkinIDList)
        for (int id : *player.SkinIDList)
            if (ShopItem* cell = Find(skinDic, id)) cell->UnLock();
    if (ShopItem* cell = selectBallItem.Get()) cell->Select();
    if (ShopItem* cell = selectSkinItem.Get()) cell->Select();
    SetText(goldText, std::to_string(player.Gold));
    SetText(useGoldText, std::to_string(useGoldNum));
    // Built by append: see CountText (GCC bug 105329).
    SetText(addGoldText, std::string("+").append(std::to_string(addGoldNum)));
    UpdateLeftRightBtn();
}

// The ends are exact: 0 is the ball page and 1 the skin page. At any target between, both arrows
// work, while the title and isBallShop keep their last values. Without a scroller the target
// counts as 0, the ball page.
void ShopPanel::UpdateLeftRightBtn() {
    const float target = scrollRect ? scrollRect->targetHorizontalPosition : 0.0f;
    if (target == 0.0f) {
        SetInteractable(leftBtn, false);
        SetText(title, engine::Tr(N_("Balls")));
        isBallShop = true;
    } else {
        SetInteractable(leftBtn, true);
    }
    if (target == 1.0f) {
        SetInteractable(rightBtn, false);
        SetText(title, engine::Tr(N_("Skins")));
        isBallShop = false;
    } else {
        SetInteractable(rightBtn, true);
    }
    // Buying needs both something left on this page and enough gold. Both are worked out anew
    // here, so a page change also refreshes the button and its note.
    const bool left = !(isBallShop ? GetCanBuyBall() : GetCanBuySkin()).empty();
    const bool paid = GameData::Instance().GetIsHaveGold(useGoldNum);
    SetInteractable(buy, paid && left);
    SetText(buyNote, BuyRefusal(left, paid));
}

// Why the buy button cannot be pressed, in the player's words; empty when it can.
std::string ShopPanel::BuyRefusal(bool left, bool paid) const {
    // Ownership is tested first, since more gold would not help a player who owns everything on
    // the page.
    if (!left) return engine::Tr(isBallShop ? N_("All balls owned") : N_("All skins owned"));
    if (!paid) return engine::Tr(N_("{} gold needed"), std::to_string(useGoldNum));
    return {};
}

// Only asks the scroller for its page; the title and buttons follow through the action registered
// in Start.
void ShopPanel::LeftClick() {
    if (ShopScrollRect* pages = scrollRect.Get()) pages->OpenToggle(0);
}

void ShopPanel::RightClick() {
    if (ShopScrollRect* pages = scrollRect.Get()) pages->OpenToggle(1);
}

std::vector<int> ShopPanel::GetCanBuyBall() const {
    return NotOwned(StaticData::Instance().GetBallInfoList(),
                    GameData::Instance().PlayerInfo().BallIDList);
}

std::vector<int> ShopPanel::GetCanBuySkin() const {
    return NotOwned(StaticData::Instance().GetSkinInfoList(),
                    GameData::Instance().PlayerInfo().SkinIDList);
}

int ShopPanel::RandomBallID() const {
    return PickOne(GetCanBuyBall());
}

int ShopPanel::RandomSkinID() const {
    return PickOne(GetCanBuySkin());
}

// Payment comes first, and a refusal returns before anything is drawn or added. The new ID goes
// into GameData before UpdateUI, which reads the owned lists to unlock its cell and to leave it
// out of the next draw.
void ShopPanel::Buy() {
    GameData& data = GameData::Instance();
    if (!data.UseGold(useGoldNum)) {
        GameSounds::Play(Cue::Refused);
        return;
    }
    GameSounds::Play(Cue::Purchase);
    if (isBallShop) {
        const int id = RandomBallID();
        if (id != -1) {
            data.AddBall(id);
            if (ShopItem* cell = Find(ballDic, id)) cell->Select();
        }
    } else {
        const int id = RandomSkinID();
        if (id != -1) {
            data.AddSkin(id);
            if (ShopItem* cell = Find(skinDic, id)) cell->Select();
        }
    }
    UpdateUI();
}

void ShopPanel::AddGold() {
    GameData::Instance().AddGold(addGoldNum);
    // The larger sum may now cover the price, so the buy button and its note are refreshed too.
    UpdateUI();
    // The HUD's counter shows through the shop's shade: it must not lag behind.
    if (GamePanel* hud = UIManager::Instance().GamePanel.Get()) hud->UpdateUI();
}

// The old cell loses its frame before the reference moves on. selectBallItem is set before
// item.Select(), so a call coming back here for the same cell ends at the first test.
void ShopPanel::SelectBallItem(ShopItem& item, const BallInfo& info) {
    if (&item == selectBallItem.Get()) return;
    if (ShopItem* previous = selectBallItem.Get()) previous->UnSelect();
    selectBallItem = &item;
    GameData::Instance().SelectBall(info.ID);
    const std::string mesh = info.MeshName.value_or("");
    BattleManager::Instance().CutAllMesh(mesh);
    CubeSetMest(mesh);
    item.Select();
}

// Follows the same order as SelectBallItem, but restyles the battle's background and the preview's
// plank instead of the cubes.
void ShopPanel::SelectSkinItem(ShopItem& item, const SkinInfo& info) {
    if (&item == selectSkinItem.Get()) return;
    if (ShopItem* previous = selectSkinItem.Get()) previous->UnSelect();
    selectSkinItem = &item;
    GameData::Instance().SelectSkin(info.ID);
    const std::string skin = info.TexturesName.value_or("");
    BattleManager::Instance().CutBg(skin);
    PlankSetMaterial(skin);
    item.Select();
}

void ShopPanel::CubeSetMest(const std::string& name) {
    if (Cube* c = cube1.Get()) c->SetMest(name);
    if (Cube* c = cube2.Get()) c->SetMest(name);
}

// Swaps the texture on the first material of the first renderer found under the plank; with no
// plank, renderer or material nothing changes. The name is a file under Textures/skin/, so "wood"
// would load "Textures/skin/wood".
void ShopPanel::PlankSetMaterial(const std::string& name) {
    engine::GameObject* board = plank.Get();
    if (!board) return;
    auto* renderer = board->GetComponentInChildren<engine::MeshRenderer>(true);
    engine::Material* material = renderer ? renderer->GetMaterial(0) : nullptr;
    if (material)
        material->mainTexture = engine::Resources::Load<engine::Texture>("Textures/skin/" + name);
}

// Changes only whether addGold can be pressed; whether it is visible is settled by
// PlaceGoldButtons.
void ShopPanel::UpdateADBtn() {
    IsAdReady(
        "qbvm_hdjb", [this] { SetInteractable(addGold, true); },
        [this] { SetInteractable(addGold, false); });
}

}  // namespace game
