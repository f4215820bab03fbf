// The first games of the modes, the home screen and the settings' play controls, played through
// the engine: every button pressed with the pointer at its place on the screen, keys injected
// like a player's, a fixed seed and a fixed 1/60 s per frame.
#pragma once

#include "engine/core/Settings.h"
#include "engine/ui/Toggle.h"
#include "game/ui/FirstPlayHint.h"
#include "game/ui/GamePanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/StartPanel.h"
#include "tests/game/battle/BattleFixture.h"

namespace firstplaytest {

using battletest::BoardPoint;
using engine::Vector2;
using engine::Vector3;
using game::FirstPlayHint;
using game::GameType;

class FirstPlayTest : public battletest::BattleTest {
public:
    // For the tables of moves, which play through a reference to the fixture.
    using BattleTest::PointerDown;
    using BattleTest::PointerMove;
    using BattleTest::PointerUp;
    using EngineTest::RunFrames;

    game::HomePanel& Home() { return *Ui().HomePanel.Get(); }
    game::GamePanel& Hud() { return *Ui().GamePanel.Get(); }
    game::SetPanel& Set() { return *Ui().SetPanel.Get(); }
    FirstPlayHint& Hint() { return *Home().hint.Get(); }
    bool HintOnScreen() { return Hint().box && Hint().box->ActiveInHierarchy() && Hud().IsShown(); }

    engine::ui::Button& ModeButton(GameType mode) {
        switch (mode) {
            case GameType::Ball:
                return *Home().qiuBtn.Get();
            case GameType::Cube:
                return *Home().cubeBtn.Get();
            case GameType::CubeSZ:
                return *Home().cubeSZBtn.Get();
            case GameType::Classic:
                break;
        }
        return *Home().classicBtn.Get();
    }
    // The mode chosen with its button on the home screen, past the ball mode's start overlay.
    void Choose(GameType mode) {
        ASSERT_TRUE(Home().IsShown());
        Click(ModeButton(mode));
        if (mode == GameType::Ball) {
            ASSERT_TRUE(Ui().StartPanel->IsShown());
            Click(*Ui().StartPanel->startBtn);
        }
        RunFrames(1);
    }
    void GoHome() {
        Click(BattleManager().gameType == GameType::Classic ? *Hud().classicHomeBtn
                                                            : *Hud().homeBtn);
        RunFrames(1);
    }
    game::BattleManager& BattleManager() { return Battle(); }

    static void Key(engine::InputEvent::Type type, engine::KeyCode key) {
        engine::InputEvent e;
        e.type = type;
        e.key = key;
        engine::Input::Inject(e);
    }
    void PressKey(engine::KeyCode key) {
        Key(engine::InputEvent::Type::Key, key);
        Key(engine::InputEvent::Type::KeyUp, key);
        RunFrames(1);
    }
    void Drag(float dx) {
        PointerDown(BoardPoint());
        PointerMove(BoardPoint(dx));
    }
};

}  // namespace firstplaytest
