// The game at the keyboard: aiming and dropping in the board modes, the focus through a panel's
// buttons, and the back key on open dialogs. Keys are injected like a player's, through the
// engine, at a fixed 1/60 s per frame.
#include "engine/core/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusFrame.h"
#include "game/classic/ClassicBattleManager.h"
#include "game/ui/ExitPanel.h"
#include "game/ui/GamePanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/StartPanel.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

using engine::KeyCode;
using game::GameType;
using T = engine::InputEvent::Type;

class KeysTest : public battletest::BattleTest {
protected:
    static void Key(T type, KeyCode key, bool shift = false) {
        engine::InputEvent e;
        e.type = type;
        e.key = key;
        e.shift = shift;
        engine::Input::Inject(e);
    }
    // Down and up within one frame.
    void Press(KeyCode key, bool shift = false) {
        Key(T::Key, key, shift);
        Key(T::KeyUp, key, shift);
        RunFrames(1);
    }
    // Held for `frames` frames.
    void Hold(KeyCode key, int frames) {
        Key(T::Key, key);
        RunFrames(frames);
        Key(T::KeyUp, key);
        RunFrames(1);
    }
    engine::ui::EventSystem& Events() { return *engine::ui::EventSystem::Current(); }
    engine::ui::Selectable* Focused() { return Events().Selected(); }
    const engine::ui::Selectable* Framed() {
        auto* frame = engine::FindObjectOfType<engine::ui::FocusFrame>();
        return frame ? frame->Framed() : nullptr;
    }
    game::GamePanel& Hud() { return *Ui().GamePanel.Get(); }
    float HeldX() { return Battle().cube->GetTransform().Position().x; }
};

struct DropCase {
    GameType mode;
    KeyCode drop;
    friend void PrintTo(const DropCase& c, std::ostream* os) {
        *os << static_cast<int>(c.mode) << "/" << static_cast<int>(c.drop);
    }
};

class KeyboardDropTest : public KeysTest, public ::testing::WithParamInterface<DropCase> {};

// Held keys slide the body at a steady three units a second, as far as the board goes; the drop
// key lets it fall where it is and the next body follows 0.4 s later.
TEST_P(KeyboardDropTest, KeysAimAndDropTheHeldBody) {
    StartMode(GetParam().mode);
    if (GetParam().mode == GameType::Ball) {
        // The start overlay covers the board: the keys work it first.
        ASSERT_TRUE(Ui().StartPanel->IsShown());
        Hold(KeyCode::Right, 10);
        ASSERT_EQ(HeldX(), 0.0f) << "no aiming through the overlay";
        ASSERT_EQ(Focused(), Ui().StartPanel->startBtn.Get());
        Press(KeyCode::Return);
        ASSERT_FALSE(Ui().StartPanel->IsShown());
    }
    ASSERT_TRUE(Battle().cube);
    game::Cube* body = Battle().cube.Get();
    Hold(KeyCode::Right, 30);
    EXPECT_NEAR(HeldX(), 1.5f, 1e-3f);
    EXPECT_NEAR(Battle().indicate->Position().x, 1.5f, 1e-3f);
    EXPECT_TRUE(Battle().indicate->GetGameObject().ActiveSelf());
    Hold(KeyCode::A, 120);
    EXPECT_FLOAT_EQ(HeldX(), -2.0f) << "the board's edge stops it";
    Hold(KeyCode::D, 15);
    EXPECT_NEAR(HeldX(), -1.25f, 1e-3f) << "and it comes back at once";

    Press(GetParam().drop);
    EXPECT_FALSE(Battle().cube);
    EXPECT_FALSE(body->isTrigger);
    EXPECT_FALSE(Battle().indicate->GetGameObject().ActiveSelf());
    Settle(0.3f);
    EXPECT_NEAR(body->GetTransform().Position().x, -1.25f, 0.05f) << "it falls straight down";
    EXPECT_LT(body->GetTransform().Position().y, SpawnY());
    Settle(0.2f);
    ASSERT_TRUE(Battle().cube) << "the next body";
    EXPECT_EQ(HeldX(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, KeyboardDropTest,
                         ::testing::Values(DropCase{GameType::Ball, KeyCode::Space},
                                           DropCase{GameType::Cube, KeyCode::Down},
                                           DropCase{GameType::CubeSZ, KeyCode::Space}));

// Tab walks the home screen's buttons with a frame around the focused one; Return presses it.
TEST_F(KeysTest, TheFocusWalksAPanelsButtonsAndReturnPressesOne) {
    game::HomePanel& home = *Ui().HomePanel.Get();
    EXPECT_EQ(Framed(), nullptr) << "no frame before a key is pressed";
    const std::vector<engine::ui::Button*> order = {home.qiuBtn.Get(), home.cubeBtn.Get(),
                                                    home.cubeSZBtn.Get(), home.classicBtn.Get()};
    for (engine::ui::Button* expected : order) {
        Press(KeyCode::Tab);
        EXPECT_EQ(Focused(), expected);
        EXPECT_EQ(Framed(), expected);
    }
    Press(KeyCode::Up);
    Press(KeyCode::Tab, true);
    EXPECT_EQ(Focused(), home.cubeBtn.Get()) << "up, then back one";
    Press(KeyCode::Escape);
    ASSERT_EQ(Focused(), Ui().ExitPanel->no.Get());
    Press(KeyCode::Escape);
    RunFrames(1);
    EXPECT_EQ(Focused(), home.cubeBtn.Get()) << "leaving the dialog returns where the focus was";
    Press(KeyCode::Down);
    Press(KeyCode::Return);
    EXPECT_FALSE(home.IsShown());
    EXPECT_EQ(Battle().gameType, GameType::CubeSZ);
    // Over the board the HUD keeps only Tab and Return: the arrows still aim.
    RunFrames(1);
    EXPECT_EQ(Focused(), nullptr);
    Press(KeyCode::Tab);
    ASSERT_NE(Focused(), nullptr);
    Hold(KeyCode::Right, 20);
    EXPECT_NEAR(HeldX(), 1.0f, 1e-3f);
}

// The back key answers the dialog that is open as its "no" or close button would, and opens the
// exit dialog only where no dialog is open.
TEST_F(KeysTest, TheBackKeyAnswersTheOpenDialog) {
    StartMode(GameType::Cube);
    game::ExitPanel& exit = *Ui().ExitPanel.Get();
    Press(KeyCode::Escape);
    ASSERT_TRUE(exit.IsShown());
    EXPECT_EQ(Focused(), exit.no.Get()) << "the focus starts on staying";
    Press(KeyCode::Left);
    EXPECT_EQ(Focused(), exit.home.Get()) << "during a game, home stands between";
    Press(KeyCode::Left);
    EXPECT_EQ(Focused(), exit.yes.Get());
    Press(KeyCode::Escape);
    EXPECT_FALSE(exit.IsShown());
    EXPECT_FALSE(Battle().isPause);
    EXPECT_FALSE(engine::Application::QuitRequested());

    Click(*Hud().setBtn);
    game::SetPanel& settings = *Ui().SetPanel.Get();
    ASSERT_TRUE(settings.IsShown());
    Press(KeyCode::Escape);
    EXPECT_FALSE(settings.IsShown());
    EXPECT_FALSE(exit.IsShown());
    EXPECT_FALSE(Battle().isPause);

    // The shop over the ball mode's start overlay closes; the overlay stays.
    StartMode(GameType::Ball);
    Click(*Ui().StartPanel->shopBtn);
    game::ShopPanel& shop = *Ui().ShopPanel.Get();
    ASSERT_TRUE(shop.IsShown());
    Press(KeyCode::Escape);
    RunFrames(30);
    EXPECT_FALSE(shop.IsShown());
    EXPECT_TRUE(Ui().StartPanel->IsShown());
    EXPECT_FALSE(exit.IsShown());
    Click(*Ui().StartPanel->startBtn);

    // The classic board's restart question: the back key keeps the board.
    StartMode(GameType::Classic);
    RunFrames(2);
    Click(*Hud().startAgainBtn);
    ASSERT_TRUE(Hud().ReopenPanel->ActiveSelf());
    Press(KeyCode::Escape);
    EXPECT_FALSE(Hud().ReopenPanel->ActiveSelf());
    EXPECT_FALSE(exit.IsShown());
}

}  // namespace
