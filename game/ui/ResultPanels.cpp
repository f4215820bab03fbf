// The game-over panel and the award panel.
#include "engine/core/Input.h"
#include "engine/core/InputActions.h"
#include "engine/core/Translation.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BattleManager.h"
#include "game/classic/ClassicBattleManager.h"
#include "game/data/GameData.h"
#include "game/foundation/TimerSystem.h"
#include "game/ui/AwardPanel.h"
#include "game/ui/OverPanel.h"
#include "game/ui/PanelControls.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

bool Classic() {
    return BattleManager::Instance().gameType == GameType::Classic;
}

}  // namespace

// ---- OverPanel ------------------------------------------------------------------------------

void OverPanel::Awake() {
    BasePanel::Awake();
    // The name string is what Show passes to CancelInvoke and Invoke, so the two must stay
    // identical for the delayed step to be found.
    ExposeMethod("End", [this] { End(); });
    ExposeMethod("UpdateADBtn", [this] { UpdateADBtn(); });
}

void OverPanel::Start() {
    Bind(bg, [this] { Click(); });
    Bind(adBtn, [this] { PlayAD(); });
    Bind(giveUp, [this] { GiveUp(); });
}

void OverPanel::Show(bool victoryShown, bool winShown) {
    isVictory = victoryShown;
    isWin = winShown;
    if (engine::ui::Button* b = bg.Get()) b->SetEnabled(false);
    SetActive(adBtn, false);
    SetActive(giveUp, false);
    SetActive(hint, false);
    if (isVictory) {
        SetActive(victory, true);
        SetActive(win, isWin);
        SetActive(failure, false);
    } else {
        SetActive(win, false);
        SetActive(victory, false);
        SetActive(failure, true);
    }
    ShowCaptions();
    GameSounds::Play(isVictory ? Cue::GradeUp : Cue::GameOver);
    // A board restored over the spawn point ends the game while the ball mode's start overlay
    // still waits: the result is shown alone, and the overlay comes back when it closes.
    if (StartPanel* start = UIManager::Instance().StartPanel.Get(); start && start->IsShown())
        start->Close();
    BasePanel::Show();
    // A second result before the first one's buttons appeared restarts the wait.
    CancelInvoke("End");
    Invoke("End", 2.0f);
}

// The score is read before the failure clears it, so the player sees what the game made.
void OverPanel::ShowCaptions() {
    SetText(failureText, engine::Tr(Classic() ? N_("No moves left!") : N_("No room left!")));
    SetText(victoryText, engine::Tr(isWin ? N_("You made 2048!") : N_("Grade up!")));
    SetActive(scoreText, !isVictory);
    SetText(scoreText,
            engine::Tr(N_("Score {}"), std::to_string(GameData::Instance().ModelInfo().Score)));
}

void OverPanel::End() {
    if (isVictory) {
        SetActive(victory, false);
        SetActive(hint, true);
        if (engine::ui::Button* b = bg.Get()) b->SetEnabled(true);
    } else {
        SetActive(adBtn, true);
        SetActive(giveUp, true);
    }
}

// The victory banner's "tap" also comes from the keys: the player at the keyboard or a
// controller goes on without reaching for the mouse, and the hint says how.
void OverPanel::Update() {
    if (!WaitsForTap()) return;
    const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    const bool atKeys = events && events->KeyboardActive();
    if (engine::GameObject* h = hint.Get())
        if (auto* label = h->GetComponent<engine::ui::Text>())
            label->SetText(engine::Tr(atKeys ? N_("Press a key") : N_("Tap to continue")));
    using engine::InputAction;
    for (InputAction a : {InputAction::Submit, InputAction::Left, InputAction::Right,
                          InputAction::Up, InputAction::Down}) {
        if (!engine::InputActions::Pressed(a)) continue;
        // The press is the banner's: the board under it does not move with it.
        engine::Input::UsePresses();
        Click();
        return;
    }
}

bool OverPanel::WaitsForTap() const {
    const engine::ui::Button* b = bg.Get();
    return IsShown() && isVictory && b && b->Enabled();
}

void OverPanel::PlayAD() {
    PlaySucceed();
}

void OverPanel::PlaySucceed() {
    GameSounds::Play(Cue::Continue);
    if (Classic()) {
        ClassicBattleManager::Instance().CleanGlobule();
    } else {
        BattleManager& battle = BattleManager::Instance();
        battle.CleanGlobule();
        battle.isPause = false;
        battle.TestPass();
    }
    Close();
}

void OverPanel::GiveUp() {
    if (Classic()) {
        ClassicBattleManager::Instance().Again();
    } else {
        BattleManager::Instance().Again();
    }
    Close();
}

void OverPanel::Click() {
    // Only a win asks for a restart. A plain grade-up just closes the panel and play goes on.
    if (isWin) ClassicBattleManager::Instance().Again();
    Close();
}

// PlaySucceed, GiveUp and Click all end here. In ball mode the start overlay that Show put away is
// brought back first.
void OverPanel::Close() {
    if (BattleManager::Instance().gameType == GameType::Ball) {
        if (StartPanel* s = UIManager::Instance().StartPanel.Get()) s->Show();
    }
    BasePanel::Close();
    // The pause is lifted by a one-shot timer task, not at once. The task captures nothing and
    // looks the manager up again, so it does not depend on this panel.
    TimerSystem::Instance().AddFrameTask(
        [] {
            BattleManager& battle = BattleManager::Instance();
            battle.isPause = false;
            battle.TestPass();
        },
        1, 1, PETimeUnit::Second);
}

// Changes only whether the button can be pressed; Show and End decide whether it is visible.
void OverPanel::UpdateADBtn() {
    IsAdReady(
        "qbvm_yxxf",
        [this] {
            if (engine::ui::Button* b = adBtn.Get()) b->SetInteractable(true);
        },
        [this] {
            if (engine::ui::Button* b = adBtn.Get()) b->SetInteractable(false);
        });
}

// ---- AwardPanel -----------------------------------------------------------------------------

void AwardPanel::Start() {
    Bind(sure, [this] { Close(); });
}

// One award is on screen at a time; those arriving meanwhile wait in infoList in order of arrival.
// The queue keeps bare pointers, so a record must outlive its wait. A null record is ignored.
void AwardPanel::ShowAward(const PropShopInfo* info) {
    if (!info) return;
    if (IsShown()) {
        infoList.push_back(info);
        return;
    }
    if (auto* t = shuffleBallText.Get()) t->SetText(CountText(info->HeavyBallCount));
    if (auto* t = smokeBallText.Get()) t->SetText(CountText(info->SmokeBallCount));
    BasePanel::Show();
}

void AwardPanel::Close() {
    BasePanel::Close();
    if (infoList.empty()) return;
    // A reference is captured instead of the bare pointer, so the task can tell half a second
    // later that the panel is gone.
    engine::Ref<AwardPanel> self(this);
    TimerSystem::Instance().AddTimeTask(
        [self] {
            AwardPanel* panel = self.Get();
            if (!panel || panel->infoList.empty()) return;
            const PropShopInfo* next = panel->infoList.front();
            // The entry is shown before it is erased. If another award C opened during the delay
            // with A and B waiting, ShowAward appends A again, giving A, B, A, and the erase
            // leaves B, A: A loses its turn but is not lost, and closing C starts the next wait.
            panel->ShowAward(next);
            panel->infoList.erase(panel->infoList.begin());
        },
        0.5f, 1, false, PETimeUnit::Second);
}

}  // namespace game
