// A game controller plays through the desktop backend: SDL's own events, pushed into its queue,
// reach the game through the backend's translation. The controller is plugged in and out as a
// virtual device, so the hot-plug path is SDL's too. Needs a display (run under xvfb-run).
#include <SDL.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/platform/SdlBackend.h"
#include "engine/ui/EventSystem.h"
#include "game/classic/ClassicBattleManager.h"
#include "game/classic/ClassicCube.h"
#include "game/classic/ClassicCubeManager.h"
#include "game/ui/ExitPanel.h"
#include "game/ui/HomePanel.h"
#include "tests/engine/platform/DisplayStackLeaks.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

using game::GameType;

class GamepadTest : public battletest::BattleTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: DISPLAY is not set";
        engine::SdlBackendConfig config;
        config.hidden = true;
        config.fixedTimestep = true;
        std::unique_ptr<engine::SdlBackend> sdl;
        {
            testsupport::DisplayStackLeaks quiet;
            sdl = engine::SdlBackend::Create(config);
        }
        if (!sdl) GTEST_SKIP() << "no display: no window with an OpenGL 3.3 context";
        StartEngine(1, std::move(sdl));
        BootGame();
        Plug();
    }
    void TearDown() override {
        if (m_device >= 0) SDL_JoystickDetachVirtual(m_device);
        testsupport::DisplayStackLeaks quiet;
        testsupport::EngineTest::TearDown();
    }

    // A virtual controller in SDL's game-controller layout, as if plugged in.
    void Plug() {
        m_device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                             SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(m_device, 0) << SDL_GetError();
        RunFrames(1);
        ASSERT_EQ(engine::Input::GamepadCount(), 1) << "the backend opened the controller";
        m_id = SDL_JoystickGetDeviceInstanceID(m_device);
    }
    void Unplug() {
        ASSERT_EQ(SDL_JoystickDetachVirtual(m_device), 0) << SDL_GetError();
        m_device = -1;
        RunFrames(1);
    }

    void Button(SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = m_id;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Press(SDL_GameControllerButton button) {
        Button(button, true);
        Button(button, false);
        RunFrames(1);
    }
    void Stick(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = m_id;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    float HeldX() { return Battle().cube->GetTransform().Position().x; }

    int m_device = -1;
    SDL_JoystickID m_id = -1;
};

// On the home screen the d-pad moves the focus and A presses; in play the stick aims (at a speed
// that follows how far it is pushed) and A drops; B asks to leave and B again stays.
TEST_F(GamepadTest, TheControllerChoosesAModeAimsDropsAndGoesBack) {
    game::HomePanel& home = *Ui().HomePanel.Get();
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(engine::ui::EventSystem::Current()->Selected(), home.qiuBtn.Get())
        << "the first press shows the focus";
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_FALSE(home.IsShown());
    ASSERT_EQ(Battle().gameType, GameType::Cube);
    ASSERT_TRUE(Battle().cube);

    Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    RunFrames(20);
    EXPECT_NEAR(HeldX(), 1.0f, 1e-3f);
    // Pushed part way (0.625 of the way, 0.5 past the dead zone): half the speed, to the left.
    Stick(SDL_CONTROLLER_AXIS_LEFTX, -20479);
    RunFrames(20);
    EXPECT_NEAR(HeldX(), 0.5f, 2e-3f);
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
    RunFrames(5);
    const float aimed = HeldX();
    EXPECT_NEAR(aimed, 0.5f, 2e-3f);
    game::Cube* body = Battle().cube.Get();
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Battle().cube) << "A drops";
    Settle(0.3f);
    EXPECT_NEAR(body->GetTransform().Position().x, aimed, 0.05f);

    game::ExitPanel& exit = *Ui().ExitPanel.Get();
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(exit.IsShown());
    EXPECT_TRUE(Battle().isPause);
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(exit.IsShown());
    EXPECT_FALSE(Battle().isPause);
    EXPECT_FALSE(engine::Application::QuitRequested());
}

// On the classic board the d-pad and the stick swipe.
TEST_F(GamepadTest, TheDpadAndTheStickSwipeTheClassicBoard) {
    StartMode(GameType::Classic);
    RunFrames(2);
    game::ClassicBattleManager& classic = game::ClassicBattleManager::Instance();
    auto& grid = game::ClassicCubeManager::Instance();
    for (game::ClassicCube* t : grid.GetCubeInLevelList(100)) {
        grid.RemoveCube(t->x, t->y);
        t->Recycle();
    }
    classic.CreateCube(1, 2, 1);
    game::ClassicCube* tile = grid.At(1, 2);
    RunFrames(30);
    Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    RunFrames(45);
    EXPECT_EQ(tile->x, 0);
    EXPECT_EQ(tile->y, 2);
    Stick(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // SDL's y runs down: this is up
    RunFrames(45);
    Stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
    RunFrames(1);
    EXPECT_EQ(tile->x, 0);
    EXPECT_EQ(tile->y, 3);
}

TEST_F(GamepadTest, AnUnpluggedControllerLetsGoAndAReplugWorks) {
    StartMode(GameType::CubeSZ);
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    RunFrames(10);
    Unplug();
    EXPECT_EQ(engine::Input::GamepadCount(), 0);
    EXPECT_TRUE(log.Contains("game controller disconnected"));
    const float x = HeldX();
    RunFrames(10);
    EXPECT_EQ(HeldX(), x) << "nothing pushes once the controller is gone";
    Plug();
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Battle().cube);
}

}  // namespace
