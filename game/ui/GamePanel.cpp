#include "game/ui/GamePanel.h"

#include "engine/tween/Tweens.h"
#include "game/battle/BattleManager.h"
#include "game/classic/ClassicBattleManager.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"
#include "game/ui/OverPanel.h"
#include "game/ui/PanelControls.h"
#include "game/ui/PropsPanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/StartPanel.h"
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
    const bool shown = IsShown() && Mode() != GameType::Classic && battle.hasUpcomingLevel;
    SetActive(nextPreview, shown);
    if (engine::Camera* eye = nextCamera.Get(); eye && eye->Enabled() != shown)
        eye->SetEnabled(shown);
    if (!shown) {
        for (Cube* body : {nextBall.Get(), nextCube.Get()})
            if (body) body->GetGameObject().SetActive(false);
        return;
    }
    SetText(nextText, NumberText(battle.upcomingLevel));
    if (engine::ui::Image* swatch = nextSwatch.Get())
        swatch->SetColor(battle.GetColor(battle.upcomingLevel));
    DressNextBody(battle.upcomingLevel);
}

void GamePanel::DressNextBody(int level) {
    const GameType mode = Mode();
    Cube* body = (mode == GameType::Ball ? nextBall : nextCube).Get();
    Cube* other = (mode == GameType::Ball ? nextCube : nextBall).Get();
    // The body shows its own number (or, in Colour Cubes, only its colour).
    SetActive(nextView, body != nullptr);
    SetActive(nextSwatch, body == nullptr);
    SetActive(nextText, body == nullptr);
    if (other) other->GetGameObject().SetActive(false);
    if (!body) return;
    std::string mesh;
    if (mode == GameType::Ball) {
        const PlayerInfo& p = GameData::Instance().PlayerInfo();
        if (const BallInfo* style = StaticData::Instance().GetBallInfo(p.SelectBallID))
            mesh = style->MeshName.value_or("");
    }
    const NextLook look{level, mode, mesh, BattleManager::Instance().cubeLookVersion};
    if (m_nextLook == look && body->GetGameObject().ActiveSelf()) return;
    m_nextLook = look;
    body->GetGameObject().SetActive(true);
    // Dressed as the board dresses the body it makes (BattleManager::CreateCube).
    body->Init(level, mesh, false);
    // At once, not grown in or faded over as a new body on the board is.
    engine::Tweens::Kill(&body->GetTransform());
    body->GetTransform().SetLocalScale(engine::Vector3(kNextBodySize));
    if (engine::Material* tint = body->material2())
        tint->color = BattleManager::Instance().GetColor(level);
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
    UpdateCounters();
    const bool ball = Mode() == GameType::Ball;
    SetActive(ballLeftProp, ball);
    SetActive(ballRightProp, ball);
    if (engine::ui::Text* g = gold.Get()) {
        if (engine::Transform* counter = g->GetTransform().Parent())
            counter->GetGameObject().SetActive(ball);
    }
    SetActive(cubeLeftProp, !ball);
    SetActive(cubeRightProp, !ball);
    UpdateShopBtn();
    UpdateNext();
    UpdatePropMarks();
}

// Every frame while shown, as well as at each refresh: whatever changed a value (a prize, a
// purchase, a pack), the HUD shows it from the next frame on.
void GamePanel::Update() {
    if (!IsShown()) {
        // Off screen (home), NEXT's stage stops drawing.
        if (engine::Camera* eye = nextCamera.Get(); eye && eye->Enabled()) eye->SetEnabled(false);
        return;
    }
    UpdateCounters();
    UpdatePropMarks();
    // A style chosen in the shop shows at once.
    UpdateNext();
}

void GamePanel::UpdateCounters() {
    GameData& data = GameData::Instance();
    const ModelInfo& m = data.ModelInfo();
    const PlayerInfo& p = data.PlayerInfo();
    SetText(score, std::to_string(m.Score));
    SetText(bestScore, std::to_string(m.BestScore));
    SetText(leftLevel, std::to_string(m.Grade));
    SetText(rightLevel, std::to_string(static_cast<long long>(m.Grade) + 1));
    if (engine::ui::Image* bar = progressBar.Get()) {
        const float needed = static_cast<float>(StaticData::Instance().GetScore(m.Grade));
        // A grade that needs nothing counts as full rather than dividing by zero.
        bar->SetFillAmount(needed > 0.0f ? static_cast<float>(m.Exp) / needed : 1.0f);
    }
    SetText(gold, std::to_string(p.Gold));
    SetText(leftPropText, CountText(p.SmokeBallCount));
    SetText(rightPropText, CountText(p.HeavyBallCount));
}

void GamePanel::UpdatePropMarks() {
    GameData& data = GameData::Instance();
    if (!data.IsAD) return;
    const PlayerInfo& p = data.PlayerInfo();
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
    // The question belongs to the HUD, under the start overlay: the overlay steps aside while
    // it is asked, and comes back with the answer.
    if (StartPanel* start = UIManager::Instance().StartPanel.Get(); start && start->IsShown()) {
        start->Close();
        m_overlayAside = true;
    }
    if (engine::GameObject* sub = ReopenPanel.Get()) sub->SetActive(true);
    if (Mode() != GameType::Classic) BattleManager::Instance().isPause = true;
}

void GamePanel::BringBackOverlay() {
    if (!m_overlayAside) return;
    m_overlayAside = false;
    if (StartPanel* start = UIManager::Instance().StartPanel.Get()) start->Show();
}

engine::ui::Button* GamePanel::BackButton() {
    const engine::GameObject* question = ReopenPanel.Get();
    // ActiveInHierarchy also takes hidden parents into account, so the button is offered only
    // while the question is really on screen; otherwise the result is null.
    return question && question->ActiveInHierarchy() ? backBtn.Get() : nullptr;
}

void GamePanel::Back() {
    if (engine::GameObject* sub = ReopenPanel.Get()) sub->SetActive(false);
    BringBackOverlay();
    BattleManager& battle = BattleManager::Instance();
    battle.isPause = false;
    battle.TestPass();
}

void GamePanel::Again() {
    if (engine::GameObject* sub = ReopenPanel.Get()) sub->SetActive(false);
    BringBackOverlay();
    if (Mode() == GameType::Classic) {
        ClassicBattleManager::Instance().Again();
    } else {
        BattleManager::Instance().Again();
    }
}

void GamePanel::BaceHome() {
    BattleManager::Instance().BaceHome();
    if (IsShown()) return;  // the board is busy: still in the game
    // What stood over the board goes with it: the ball mode's start overlay, or a lost game's
    // result (the board is kept full, and shows its result again when the mode comes back).
    UIManager& ui = UIManager::Instance();
    if (StartPanel* start = ui.StartPanel.Get(); start && start->IsShown()) start->Close();
    if (OverPanel* over = ui.OverPanel.Get(); over && over->IsShown()) {
        over->CancelInvoke("End");
        over->BasePanel::Close();
    }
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
