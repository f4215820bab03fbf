#include "engine/core/Application.h"
#include "game/ui/ExitPanel.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

using game::GameType;

class ExitDialogTest : public battletest::BattleTest {
protected:
    game::ExitPanel& Exit() { return *Ui().ExitPanel.Get(); }
};

TEST_F(ExitDialogTest, BackKeyPausesBehindTheDialogAndNoResumes) {
    StartMode(GameType::Cube);
    PressBack();
    EXPECT_TRUE(Exit().IsShown());
    EXPECT_TRUE(Battle().isPause);
    // Holding the key sends no more presses: the dialog is opened once.
    RunFrames(30);
    EXPECT_TRUE(Exit().IsShown());
    Tap(*Exit().no.Get());
    EXPECT_FALSE(Exit().IsShown());
    EXPECT_FALSE(Battle().isPause);
    EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(ExitDialogTest, TheEntryBringsUpTheDataAndKeepsTheVideoFlagOffAndroid) {
    // Main ran when the scene was built: the archive is in place and the tables are read.
    EXPECT_NE(game::StaticData::Instance().playerInfo, nullptr);
    EXPECT_NE(game::StaticData::Instance().GetBallInfo(201), nullptr);
    EXPECT_TRUE(Data().IsAD);
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
}

TEST_F(ExitDialogTest, BackKeyWorksOnTheHomeScreenAndYesQuits) {
    PressBack();
    ASSERT_TRUE(Exit().IsShown());
    Tap(*Exit().yes.Get());
    EXPECT_TRUE(engine::Application::QuitRequested());
}

}  // namespace
