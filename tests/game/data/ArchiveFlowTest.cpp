// The archive through the whole game: on disk whenever the frame loop stops, even on a slow
// disk, and what the player is told on screen when it cannot be read or saved.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>

#include "app/AutoPlayer.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "game/battle/BattleManager.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"
#include "game/ui/Toast.h"
#include "tests/game/data/GameDataFixture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameBoot.h"
#include "tests/support/LoopEndings.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::FileFaults;

// Members are destroyed in reverse order, so the data folder and the closed flag outlive the
// engine. TearDown ends the engine earlier still, while the log capture is alive.
class ArchiveFlowTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The engine goes before the faults are cleared, so a save still under way at shutdown
        // meets the same disk the test set up.
        engine.reset();
        FileFaults::Clear();
    }

    void Boot() {
        engine::EngineConfig cfg;
        cfg.dataPath = dir;
        cfg.assetRoots = testsupport::AssetRoots();
        // The backend gets the address of the flag that EndLoop later receives.
        cfg.backend = std::make_unique<testsupport::ClosableBackend>(&closed);
        engine = std::make_unique<engine::Engine>(std::move(cfg));
        testsupport::RegisterEmptyScene(*engine);
        ASSERT_TRUE(testsupport::BootGame(*engine));
    }
    fs::path ArchivePath() const { return dir / "persistentInfo.json"; }
    // What is on disk right now: no waiting for the writer.
    std::string ArchiveNow() const { return engine::ReadWholeFile(ArchivePath()).value_or(""); }
    game::Toast& Toast() { return *engine::FindObjectOfType<game::Toast>(); }
    float ToastAlpha() { return Toast().group->Alpha(); }
    game::GameData& Game() { return game::GameData::Instance(); }

    testsupport::TempDir dir{"flow"};
    bool closed = false;
    std::unique_ptr<engine::Engine> engine;
    testsupport::LogCapture log;
};

using testsupport::LoopEnding;

class ArchiveOnDisk : public ArchiveFlowTest, public ::testing::WithParamInterface<LoopEnding> {};

TEST_P(ArchiveOnDisk, HoldsTheLastChangeWhenTheFrameLoopStopsOnASlowDisk) {
    Boot();
    app::StartMode(game::GameType::Cube);
    engine->Run(30);
    // Set after the opening 30 frames, so boot runs at full speed and the saves of the two gold
    // changes are the slow ones.
    FileFaults::SetFlushDelay(30ms);
    Game().AddGold(20);
    Game().AddGold(5);
    testsupport::EndLoop(engine, GetParam(), closed);
    // 100 at the start plus 20 and 5 gives 125. ArchiveNow does not flush, so this holds only if
    // the end of the loop waited for the writer.
    EXPECT_NE(ArchiveNow().find(R"("Gold":125,)"), std::string::npos);
    EXPECT_EQ(ArchiveNow().back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(Endings, ArchiveOnDisk, testsupport::AllLoopEndings(),
                         testsupport::LoopEndingName);

TEST_F(ArchiveFlowTest, SavesThatFailAreShownOnScreenOnceAndThePlayGoesOn) {
    Boot();
    app::StartMode(game::GameType::Cube);
    engine->Run(10);
    EXPECT_FALSE(Toast().IsShowing());
    FileFaults::FailWrites(ArchivePath(), ENOSPC);
    for (int i = 0; i < 3; ++i) {
        Game().AddGold(1);
        // The flush makes each change a failed write of its own; the frame after it gives the
        // toast a chance to appear.
        engine->Writer().Flush();
        engine->Run(1);
    }
    EXPECT_EQ(log.Count("存档失败"), 3);
    ASSERT_TRUE(Toast().IsShowing());
    EXPECT_EQ(Toast().Message(), "Progress cannot be saved: No space left on device.");
    engine->Run(30);
    EXPECT_FLOAT_EQ(ToastAlpha(), 1.0f);
    EXPECT_FALSE(Toast().group->BlocksRaycasts());
    engine->Run(5 * 60);
    EXPECT_FALSE(Toast().IsShowing());
    EXPECT_FLOAT_EQ(ToastAlpha(), 0.0f);
    // Still failing: logged every time, but the player has been told.
    Game().AddGold(1);
    engine->Writer().Flush();
    engine->Run(2);
    EXPECT_EQ(log.Count("存档失败"), 4);
    EXPECT_FALSE(Toast().IsShowing());
    // 100 plus three times 1 plus the last 1: failed saves take nothing back from the state in
    // memory.
    EXPECT_EQ(Game().PlayerInfo().Gold, 104);
}

TEST_F(ArchiveFlowTest, AnArchiveThatCannotBeReadIsExplainedAtStartAndLeftAlone) {
    std::string text = testsupport::kFirstArchive;
    // The pattern is 10 characters long, the count handed to replace. 4321 differs from the
    // starting 100, so a file rewritten from defaults would show.
    text.replace(text.find(R"("Gold":100)"), 10, R"("Gold":4321)");
    std::ofstream(ArchivePath(), std::ios::binary) << text;
    FileFaults::FailReads(ArchivePath(), EACCES);
    Boot();
    engine->Run(1);
    ASSERT_TRUE(Toast().IsShowing());
    EXPECT_EQ(Toast().Message(),
              "Your saved progress cannot be read (Permission denied). This game starts fresh and "
              "will not save over it.");
    // Real play, whose every change would save.
    app::StartMode(game::GameType::Cube);
    engine::CreateGameObject("AutoPlayer").AddComponent<app::AutoPlayer>();
    engine->Run(1200);
    // Without a merge the unchanged file would prove little, as play might have had nothing to
    // save.
    EXPECT_GT(game::BattleManager::Instance().mergeCount, 0);
    // The engine ends first so that no write is pending; then the faults go, since the archive
    // could not be read with them in place.
    engine.reset();
    FileFaults::Clear();
    EXPECT_EQ(ArchiveNow(), text);
}

}  // namespace
