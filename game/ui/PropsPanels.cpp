// The prop-pack panel and its cells.
#include "engine/core/Translation.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"
#include "game/ui/AwardPanel.h"
#include "game/ui/PanelControls.h"
#include "game/ui/PropsItem.h"
#include "game/ui/PropsPanel.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

// The names the prop-pack table gives its packs, marked here for the catalogue: the panel shows
// a name's translation, with the table's English text as the message.
[[maybe_unused]] constexpr const char* kPackNames[] = {N_("Smoke Pack"), N_("Heavy Pack"),
                                                       N_("Combo Pack"), N_("Mega Pack")};

}  // namespace

// ---- PropsItem ------------------------------------------------------------------------------

void PropsItem::UpdateUI(const PropShopInfo& info) {
    // Mixed needs both counts: 3 smoke and 2 heavy show two pictures, while 3 and 0 show the
    // single one with "X3".
    const bool mixed = info.SmokeBallCount != 0 && info.HeavyBallCount != 0;
    SetActive(single, !mixed);
    SetActive(smokeBallImage, mixed);
    SetActive(heavyBallImage, mixed);
    if (mixed) {
        SetText(smokeBallCountText, CountText(info.SmokeBallCount));
        SetText(heavyBallCountText, CountText(info.HeavyBallCount));
    } else {
        const engine::Ref<engine::ui::Image>* picture = nullptr;
        if (info.HeavyBallCount != 0) {
            SetText(singleText, CountText(info.HeavyBallCount));
            picture = &heavyBallImage;
        } else if (info.SmokeBallCount != 0) {
            SetText(singleText, CountText(info.SmokeBallCount));
            picture = &smokeBallImage;
        }
        // The single picture borrows its sprite from the kind's own image, which still holds it
        // although its node was just hidden. A pack with neither kind leaves picture null, so the
        // sprite and count stay as they were.
        if (picture && single && *picture) single->SetSprite((*picture)->GetSprite());
    }
    SetText(price, "¥ " + info.Price.value_or(""));
    SetText(name, engine::Tr(info.Name.value_or("")));
}

// ---- PropsPanel -----------------------------------------------------------------------------

void PropsPanel::Start() {
    Bind(closeBtn, [this] { Close(); });
    for (std::size_t k = 0; k < buyBtn.size(); ++k) {
        // Each handler captures its own copy of the index, which is what Buy later stores in
        // buyIndex.
        const int index = static_cast<int>(k);
        Bind(buyBtn[k], [this, index] { Buy(index); });
    }
    // The list has to be in place before MarkSelection, which takes the selected pack's name from
    // it. Until the flag is set, UpdateUI and BuyCallback return at once.
    awardList = StaticData::Instance().GetPropShowInfoList();
    hasAwardList = true;
    MarkSelection();
}

// Only moves the selection and grants nothing. The index is stored unchecked; MarkSelection and
// BuyCallback each test its range before using it.
void PropsPanel::Buy(int index) {
    buyIndex = index;
    MarkSelection();
}

void PropsPanel::Show() {
    BasePanel::Show();
    UpdateUI();
}

void PropsPanel::UpdateUI() {
    if (!hasAwardList) return;
    // The shorter list sets the limit: with 4 packs and 6 cells, the last two cells keep what they
    // had.
    const std::size_t n = std::min(awardList.size(), itemList.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (PropsItem* item = itemList[i].Get(); item && awardList[i])
            item->UpdateUI(*awardList[i]);
    }
}

void PropsPanel::BuyCallback() {
    // The range is tested against the packs, not the buttons, because the two lists are filled
    // separately and may differ in length.
    if (!hasAwardList || buyIndex < 0 || buyIndex >= static_cast<int>(awardList.size())) return;
    const PropShopInfo* pack = awardList[static_cast<std::size_t>(buyIndex)];
    if (!pack) return;
    GameData& data = GameData::Instance();
    // Both counts are added whatever the kind, a one-kind pack adding zero of the other, and
    // before the award panel is shown.
    data.AddHeavyBall(pack->HeavyBallCount);
    data.AddSmokeBall(pack->SmokeBallCount);
    if (AwardPanel* announce = UIManager::Instance().AwardPanel.Get()) announce->ShowAward(pack);
}

// The selection frame moves onto the chosen cell; the notice says what pressing a pack can
// and cannot do here.
void PropsPanel::MarkSelection() {
    engine::GameObject* frame = selection.Get();
    // Valid speaks for the button only. With 5 buttons and 4 packs, index 4 still gets the frame,
    // but the pack lookup below has its own check and leaves the name empty.
    const bool valid = buyIndex >= 0 && buyIndex < static_cast<int>(buyBtn.size()) &&
                       buyBtn[static_cast<std::size_t>(buyIndex)];
    if (frame) {
        frame->SetActive(valid);
        if (valid) {
            engine::Transform& cell = buyBtn[static_cast<std::size_t>(buyIndex)]->GetTransform();
            // The frame becomes a child of the cell, so it follows the cell; zeroing the local
            // position then drops any offset left from the cell before.
            frame->GetTransform().SetParent(&cell, false);
            frame->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
    }
    std::string pack;
    if (valid && buyIndex < static_cast<int>(awardList.size()) &&
        awardList[static_cast<std::size_t>(buyIndex)])
        pack = engine::Tr(awardList[static_cast<std::size_t>(buyIndex)]->Name.value_or(""));
    // N_ only marks the text for the catalogue; Tr translates it in both branches. With "Smoke
    // Pack" selected, the English notice reads "Smoke Pack: packs cannot be bought in this
    // version."
    const char* unsold = N_("packs cannot be bought in this version.");
    SetText(notice,
            pack.empty() ? engine::Tr(unsold) : engine::Tr(N_("{}: "), pack) + engine::Tr(unsold));
}

}  // namespace game
