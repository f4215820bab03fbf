/*
 * Sets the game up once in Awake, then in Update offers each back-key press to an open dialog
 * first.
 */
#include "game/foundation/Main.h"

#include <exception>

#include "engine/core/Input.h"
#include "engine/core/InputActions.h"
#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"
#include "game/platform/android/AndroidControl.h"
#include "game/ui/ExitPanel.h"
#include "game/ui/UIManager.h"

namespace game {

void Main::Awake() {
    StaticData::Instance().InitInfo();
    engine::Input::SetMultiTouchEnabled(false);
    // A std::exception thrown by this query is logged and goes no further, so Awake still
    // completes.
    try {
        AndroidControl::Instance().IsHasRewardVideo(GameData::Instance().IsAD);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void Main::Update() {
    if (!engine::InputActions::Pressed(engine::InputAction::Cancel)) return;
    // On an open dialog the back key answers it; elsewhere it asks whether to leave.
    if (UIManager::Instance().AnswerBack()) return;
    // When the handle reads null there is no panel to open, and the press has no effect.
    if (ExitPanel* panel = UIManager::Instance().ExitPanel.Get()) panel->Open();
}

}  // namespace game
