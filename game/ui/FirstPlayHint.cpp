/*
 * Shows a mode's instructions until the player's first move, then stores that they were seen.
 * ShowFor decides whether the hint is due and notes the move count, and Update compares that count
 * each frame and hides the box once it differs. The static methods work on the stored flags alone,
 * so ForgetSeen takes effect at the next ShowFor.
 */
#include "game/ui/FirstPlayHint.h"

#include <array>

#include "engine/core/Settings.h"
#include "engine/core/Translation.h"
#include "game/battle/BattleManager.h"
#include "game/classic/ClassicBattleManager.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

// AnySeen and ForgetSeen walk this list, so a mode left out would be neither counted nor reset.
constexpr std::array<GameType, 4> kModes = {GameType::Ball, GameType::Cube, GameType::CubeSZ,
                                            GameType::Classic};

// These names are part of the stored keys; changing one makes its mode's hint count as unseen
// again.
const char* KeyName(GameType type) {
    switch (type) {
        case GameType::Ball:
            return "Ball";
        case GameType::Cube:
            return "Cube";
        case GameType::CubeSZ:
            return "CubeSZ";
        case GameType::Classic:
            return "Classic";
    }
    return "Ball";
}

}  // namespace

std::string FirstPlayHint::SeenKey(GameType type) {
    return std::string(kSeenKeyPrefix).append(KeyName(type));
}

bool FirstPlayHint::IsSeen(GameType type) {
    // A key that was never stored reads as 0, so a new player sees the hint.
    return engine::Settings::GetInt(SeenKey(type), 0) != 0;
}

bool FirstPlayHint::AnySeen() {
    for (GameType type : kModes)
        if (IsSeen(type)) return true;
    return false;
}

void FirstPlayHint::ForgetSeen() {
    for (GameType type : kModes)
        if (engine::Settings::HasKey(SeenKey(type))) engine::Settings::DeleteKey(SeenKey(type));
}

std::string FirstPlayHint::TextFor(GameType type) {
    switch (type) {
        case GameType::Classic:
            return N_("Swipe or press the arrow keys\nEqual tiles merge: reach 2048!");
        case GameType::Cube:
            return N_(
                "Drag sideways, release to drop\nSame colours merge\n"
                "Reach the lock's colour\nKeyboard: arrows, Space or Down");
        case GameType::Ball:
        case GameType::CubeSZ:
            break;
    }
    return N_(
        "Drag sideways, release to drop\nEqual numbers merge\n"
        "Reach the lock's number\nKeyboard: arrows, Space or Down");
}

void FirstPlayHint::ShowFor(GameType type) {
    m_mode = type;
    m_shown = !IsSeen(type);
    // The counter runs on across games, so the starting value is kept: shown at 40, the hint goes
    // when it reads 41.
    m_movesAtShow = MovesIn(type);
    if (engine::ui::Text* t = text.Get(); t && m_shown) t->SetCaption(TextFor(type));
    if (engine::GameObject* go = box.Get()) go->SetActive(m_shown);
}

void FirstPlayHint::Hide() {
    m_shown = false;
    if (engine::GameObject* go = box.Get()) go->SetActive(false);
}

void FirstPlayHint::Update() {
    if (!m_shown) return;
    if (MovesIn(m_mode) != m_movesAtShow) {
        // Stored only here, at a move. Hide alone leaves the flag as it was, so a game left
        // without a move shows the hint again next time.
        engine::Settings::SetInt(SeenKey(m_mode), 1);
        Hide();
        return;
    }
    // The ball mode's start overlay stands in front of the board until Play: the hint waits
    // behind it instead of showing through.
    const StartPanel* overlay = UIManager::Instance().StartPanel.Get();
    const bool covered = overlay && overlay->IsShown();
    // Equal values mean the box is in the wrong state, so SetActive runs only on a change. m_shown
    // stays true while the overlay covers the hint.
    if (engine::GameObject* go = box.Get(); go && go->ActiveSelf() == covered)
        go->SetActive(!covered);
}

int FirstPlayHint::MovesIn(GameType type) {
    // The three dropping modes share BattleManager's counter; Classic keeps its own.
    return type == GameType::Classic ? ClassicBattleManager::Instance().playerMoves
                                     : BattleManager::Instance().playerMoves;
}

}  // namespace game
