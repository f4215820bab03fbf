// The three navigation panels: home, the start overlay and the exit dialog.
#include "engine/core/Application.h"
#include "engine/core/Translation.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BattleManager.h"
#include "game/data/GameData.h"
#include "game/foundation/TimerSystem.h"
#include "game/ui/DailyPanel.h"
#include "game/ui/DialPanel.h"
#include "game/ui/ExitPanel.h"
#include "game/ui/GamePanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/PanelControls.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"

namespace game {
// ---- HomePanel ------------------------------------------------------------------------------

void HomePanel::Start() {
    Bind(qiuBtn, [this] { SetMode(GameType::Ball); });
    Bind(cubeBtn, [this] { SetMode(GameType::Cube); });
    Bind(cubeSZBtn, [this] { SetMode(GameType::CubeSZ); });
    Bind(classicBtn, [this] { SetMode(GameType::Classic); });
    Bind(dailyBtn, [] {
        if (DailyPanel* daily = UIManager::Instance().DailyPanel.Get()) daily->Show();
    });
    SetActive(paopaoIcon, false);
    SetActive(qiuqiuIcon, true);
    UpdateUI();
    // The game opens on this screen unless a mode was asked for and has started already.
    if (IsShown()) GameSounds::PlayMusic(Track::Home);
}

std::string HomePanel::BestText(int bestScore) {
    return engine::Tr(N_("Best {}"), std::to_string(bestScore));
}

void HomePanel::Show() {
    BasePanel::Show();
    UpdateUI();
}

// The screen holds no copy: every show reads the archive again, so a game just played or gold
// just won is what it says.
void HomePanel::UpdateUI() {
    const PlayerInfo& player = GameData::Instance().PlayerInfo();
    SetText(goldText, std::to_string(player.Gold));
    const std::optional<ModelInfo>* records[4] = {&player.BallInfo, &player.CubeInfo,
                                                  &player.CubeSZInfo, &player.ClassicInfo};
    for (std::size_t i = 0; i < bestTexts.size(); ++i)
        SetText(bestTexts[i], BestText(*records[i] ? (*records[i])->BestScore : 0));
}

void HomePanel::SetMode(GameType type) {
    GameData::Instance().EndDaily();
    BattleManager::Instance().gameType = type;
    StartGame();
}

void HomePanel::StartDaily(const std::string& date) {
    BattleManager::Instance().gameType = GameType::Ball;
    GameData::Instance().BeginDaily(date);
    StartGame();
}

void HomePanel::StartGame() {
    UIManager& ui = UIManager::Instance();
    if (BattleManager::Instance().gameType == GameType::Ball) {
        if (StartPanel* s = ui.StartPanel.Get()) s->Show();
    }
    if (GamePanel* hud = ui.GamePanel.Get()) hud->Show();
    BattleManager::Instance().StartGame();
    if (FirstPlayHint* h = hint.Get()) h->ShowFor(BattleManager::Instance().gameType);
    Close();
}

// ---- StartPanel -----------------------------------------------------------------------------

void StartPanel::Start() {
    Bind(startBtn, [this] { StartGame(); });
    Bind(dailBtn, [this] { OpenDail(); });
    Bind(shopBtn, [this] { OpenShop(); });
}

void StartPanel::Show() {
    BasePanel::Show();
    // A build without the shop screen leaves its button out rather than show one that does
    // nothing.
    SetActive(shopBtn, static_cast<bool>(UIManager::Instance().ShopPanel));
    if (GamePanel* hud = UIManager::Instance().GamePanel.Get()) hud->PanelGame();
    // Fills the label and sets the dial button at once, without waiting for the timer.
    UpdateTime();
    // id refers to a live task only while m_refreshing is true. A second Show without a Close in
    // between removes the old task first, so that two never run side by side.
    if (m_refreshing) TimerSystem::Instance().DeleteTimeTask(id);
    // The task holds a bare this, so Close has to delete it by its id.
    id = TimerSystem::Instance().AddTimeTask([this] { UpdateTime(); }, 1.0f, -1, true,
                                             PETimeUnit::Second);
    m_refreshing = true;
}

void StartPanel::Close() {
    if (m_refreshing) TimerSystem::Instance().DeleteTimeTask(id);
    m_refreshing = false;
    BasePanel::Close();
}

void StartPanel::UpdateTime() {
    GameData& data = GameData::Instance();
    engine::ui::Text* label = time.Get();
    if (label) label->SetText(data.GetResurgenceCD());
    engine::ui::Button* dial = dailBtn.Get();
    // A true result is the state in which the dial can be opened: the button is enabled and the
    // label blank. On false the button is disabled and the text from GetResurgenceCD stays.
    if (!data.IsResurgenceCD()) {
        if (dial) dial->SetInteractable(false);
    } else {
        if (dial) dial->SetInteractable(true);
        if (label) label->SetText("");
    }
}

void StartPanel::StartGame() {
    // Close stops the timer; the HUD's StartGame then brings back the prop buttons that Show had
    // hidden through PanelGame.
    Close();
    if (GamePanel* hud = UIManager::Instance().GamePanel.Get()) hud->StartGame();
}

void StartPanel::OpenDail() {
    // The time is written when the dial opens, whether or not a spin follows, and UpdateTime then
    // brings the button and label in line without waiting for the next tick.
    GameData::Instance().WriteNowTime();
    UpdateTime();
    if (DialPanel* dial = UIManager::Instance().DialPanel.Get()) dial->Show();
}

void StartPanel::OpenShop() {
    if (ShopPanel* shop = UIManager::Instance().ShopPanel.Get()) shop->Show();
}

// ---- ExitPanel ------------------------------------------------------------------------------

void ExitPanel::Start() {
    Bind(yes, [this] { Yes(); });
    Bind(no, [this] { No(); });
    Bind(home, [this] { Home(); });
}

void ExitPanel::Open() {
    BattleManager& battle = BattleManager::Instance();
    m_foundPaused = battle.isPause;
    battle.isPause = true;
    const GamePanel* hud = UIManager::Instance().GamePanel.Get();
    SetActive(home, hud && hud->IsShown());
    // The way home waits, as the HUD's home button does, while the board is busy.
    if (engine::ui::Button* h = home.Get()) h->SetInteractable(!m_foundPaused);
    Show();
    // At the keys the focus starts on "stay": a second press of Return must not quit.
    if (engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
        events && events->KeyboardActive() && no)
        events->SetSelected(no.Get());
}

void ExitPanel::Yes() {
    engine::Application::Quit();
}

void ExitPanel::No() {
    BattleManager& battle = BattleManager::Instance();
    // Undoes the pause set by Open. TestPass runs with the pause already off.
    battle.isPause = false;
    battle.TestPass();
    Close();
}

void ExitPanel::Home() {
    if (m_foundPaused) return;
    Close();
    BattleManager::Instance().isPause = false;
    if (GamePanel* hud = UIManager::Instance().GamePanel.Get()) hud->BaceHome();
}

}  // namespace game
