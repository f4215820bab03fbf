/*
 * Drives the in-game display and its buttons from the battle and player data. Show picks the
 * buttons for the current mode and then calls UpdateUI, which rereads the values and has the last
 * word on the shop button, overriding what StartGame or PanelGame set. The button handlers pass
 * the action to the battle managers or open other panels. Opening the settings, or the restart
 * question outside classic mode, sets the shared isPause flag, and the prop handlers do nothing
 * while it is set.
 */
#include "game/ui/GamePanel.h"

#include "game/battle/BattleManager.h"
#include "game/classic/ClassicBattleManager.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"
#include "game/ui/PanelControls.h"
#include "game/ui/PropsPanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

GameType Mode() {
    return BattleManager::Instance().gameType;
}

}  // namespace

void GamePanel::Start() {
    Bind(setBtn, [this] { OpenSet(); });
    Bind(startAgainBtn, [this] { OpenReopenPanel(); });
    Bind(leftProp, [this] { UseSmokeBall(); });
    Bind(rightProp, [this] { UseHeavyBall(); });
    Bind(confirm, [this] { Again(); });
    Bind(backBtn, [this] { Back(); });
    Bind(propsBtn, [this] { OpenPropsPanel(); });
    Bind(shopBtn, [this] { OpenShopPanel(); });
    Bind(homeBtn, [this] { BaceHome(); });
    Bind(classicHomeBtn, [this] { BaceHome(); });
}

// A level stands for two to that power; a suffix takes 10 or 20 off the exponent. Level 12 gives
// 4096, level 13 gives 2^3 = 8K and level 23 gives 2^3 = 8M.
std::string GamePanel::NumberText(int level) {
    // Within this range the shift below stays between 1 and 42, which fits a long long; other
    // levels show a question mark.
    if (level < 1 || level > 62) return "?";
    int shift = level;
    const char* suffix = "";
    if (level >= 23) {
        shift = level - 20;
        suffix = "M";
    } else if (level >= 13) {
        shift = level - 10;
        suffix = "K";
    }
    return std::to_string(1LL << shift) + suffix;
}

void GamePanel::UpdateNext() {
    BattleManager& battle = BattleManager::Instance();
    const bool shown = Mode() != GameType::Classic && battle.hasUpcomingLevel;
    SetActive(nextPreview, shown);
    // upcomingLevel is read only when hasUpcomingLevel is set; otherwise the preview is hidden and
    // its old text and colour stay unseen.
    if (!shown) return;
    SetText(nextText, NumberText(battle.upcomingLevel));
    if (engine::ui::Image* swatch = nextSwatch.Get())
        swatch->SetColor(battle.GetColor(battle.upcomingLevel));
}

void GamePanel::Show() {
    BasePanel::Show();
    switch (Mode()) {
        case GameType::Classic:
            PanelGame();
            SetActive(propsBtn, false);
            SetActive(classicHomeBtn, true);
            SetActive(homeBtn, false);
            break;
        case GameType::Cube:
        case GameType::CubeSZ:
            StartGame();
            SetActive(classicHomeBtn, false);
            SetActive(homeBtn, true);
            break;
        // The prop buttons are left alone here. In this mode the start overlay has hidden them
        // through PanelGame, and they return when the overlay's own StartGame calls the one below;
        // calling it here would show them too early.
        case GameType::Ball:
            SetActive(classicHomeBtn, false);
            SetActive(homeBtn, true);
            break;
    }
    UpdateUI();
}

void GamePanel::PanelGame() {
    SetActive(leftProp, false);
    SetActive(rightProp, false);
    SetActive(shopBtn, false);
    SetActive(propsBtn, false);
}

void GamePanel::StartGame() {
    SetActive(leftProp, true);
    SetActive(rightProp, true);
    // A build without the shop screen leaves its button out.
    SetActive(shopBtn, static_cast<bool>(UIManager::Instance().ShopPanel));
    SetActive(propsBtn, false);
}

void GamePanel::UpdateShopBtn() {
    SetActive(shopBtn, Mode() == GameType::Ball && UIManager::Instance().ShopPanel);
}

void GamePanel::UpdateUI() {
    GameData& data = GameData::Instance();
    const ModelInfo& m = data.ModelInfo();
    const PlayerInfo& p = data.PlayerInfo();
    SetText(score, std::to_string(m.Score));
    SetText(bestScore, std::to_string(m.BestScore));
    SetText(leftLevel, std::to_string(m.Grade));
    // The sum is done in long long, so an int grade at its maximum does not overflow.
    SetText(rightLevel, std::to_string(static_cast<long long>(m.Grade) + 1));
    if (engine::ui::Image* bar = progressBar.Get()) {
        // An Exp of 30 with 120 needed fills the bar to 0.25.
        const float needed = static_cast<float>(StaticData::Instance().GetScore(m.Grade));
        // A grade that needs nothing counts as full rather than dividing by zero.
        bar->SetFillAmount(needed > 0.0f ? static_cast<float>(m.Exp) / needed : 1.0f);
    }
    SetText(gold, std::to_string(p.Gold));
    SetText(leftPropText, CountText(p.SmokeBallCount));
    SetText(rightPropText, CountText(p.HeavyBallCount));
    const bool ball = Mode() == GameType::Ball;
    SetActive(ballLeftProp, ball);
    SetActive(ballRightProp, ball);
    if (engine::ui::Text* g = gold.Get()) {
        // The text's parent node is switched, not the text alone, so whatever else sits under that
        // parent is hidden with the number.
        if (engine::Transform* counter = g->GetTransform().Parent())
            counter->GetGameObject().SetActive(ball);
    }
    SetActive(cubeLeftProp, !ball);
    SetActive(cubeRightProp, !ball);
    UpdateShopBtn();
    UpdateNext();
    // With IsAD set, each prop shows either its count or its ad mark: a count of 0 hides the text
    // and shows the mark. Without it these four nodes keep the state they had.
    if (!data.IsAD) return;
    SetActive(leftPropText, p.SmokeBallCount > 0);
    SetActive(leftPropAd, p.SmokeBallCount <= 0);
    SetActive(rightPropText, p.HeavyBallCount > 0);
    SetActive(rightPropAd, p.HeavyBallCount <= 0);
}

void GamePanel::OpenSet() {
    if (SetPanel* s = UIManager::Instance().SetPanel.Get()) s->Show();
    BattleManager::Instance().isPause = true;
}

void GamePanel::OpenReopenPanel() {
    if (engine::GameObject* sub = ReopenPanel.Get()) sub->SetActive(true);
    if (Mode() != GameType::Classic) BattleManager::Instance().isPause = true;
}

engine::ui::Button* GamePanel::BackButton() {
    const engine::GameObject* question = ReopenPanel.Get();
    // ActiveInHierarchy also takes hidden parents into account, so the button is offered only
    // while the question is really on screen; otherwise the result is null.
    return question && question->ActiveInHierarchy() ? backBtn.Get() : nullptr;
}

void GamePanel::Back() {
    if (engine::GameObject* sub = ReopenPanel.Get()) sub->SetActive(false);
    BattleManager& battle = BattleManager::Instance();
    // The pause is lifted before TestPass runs, the same order as in ExitPanel::No.
    battle.isPause = false;
    battle.TestPass();
}

void GamePanel::Again() {
    if (engine::GameObject* sub = ReopenPanel.Get()) sub->SetActive(false);
    if (Mode() == GameType::Classic) {
        ClassicBattleManager::Instance().Again();
    } else {
        BattleManager::Instance().Again();
    }
}

void GamePanel::BaceHome() {
    BattleManager::Instance().BaceHome();
}

void GamePanel::OpenPropsPanel() {
    if (PropsPanel* p = UIManager::Instance().propsPanel.Get()) p->Show();
}

void GamePanel::OpenShopPanel() {
    if (ShopPanel* s = UIManager::Instance().ShopPanel.Get()) s->Show();
}

void GamePanel::UseSmokeBall() {
    BattleManager& battle = BattleManager::Instance();
    if (battle.isPause) return;
    GameData& data = GameData::Instance();
    // CutBall runs only when the use succeeds. When it fails and IsAD is set, the press adds one
    // ball instead, and it takes another press to use it. UseHeavyBall follows the same pattern
    // and passes false to CutBall.
    if (data.UseSmokeBall()) {
        battle.CutBall(true);
    } else if (data.IsAD) {
        data.AddSmokeBall(1);
    }
}

void GamePanel::UseHeavyBall() {
    BattleManager& battle = BattleManager::Instance();
    if (battle.isPause) return;
    GameData& data = GameData::Instance();
    if (data.UseHeavyBall()) {
        battle.CutBall(false);
    } else if (data.IsAD) {
        data.AddHeavyBall(1);
    }
}

}  // namespace game
