// Recorded games verified: a game recorded by --record verifies with --verify; a changed input
// line, a changed claimed score and another build each fail; a file that is no recorded game is
// unreadable. And games of every mode recorded and replayed in this process all verify.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>

#include "app/AutoPlayer.h"
#include "app/GameRecording.h"
#include "app/GameSetup.h"
#include "app/ReplayKeeper.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleManager.h"
#include "game/battle/GameEvents.h"
#include "game/data/DailyBoard.h"
#include "game/data/GameData.h"
#include "game/ui/GamePanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/UIManager.h"
#include "tests/app/KeptRun.h"
#include "tests/support/CommandRun.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameBoot.h"
#include "tests/support/TempDir.h"

namespace {

using Result = testsupport::CommandResult;

Result RunGame(const std::string& args) {
    return testsupport::RunCommand(std::string(DOUBLEDROP_EXE) + " " + args + " 2>&1");
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(Verify, ARecordedGameVerifiesAndATamperedOneDoesNot) {
    const testsupport::TempDir dir("verify");
    const auto file = dir / "r.txt";
    const Result recorded =
        RunGame("--headless --mode cube --autoplay --frames 900 --seed 9 --data-dir " +
                (dir / "data").string() + " --record " + file.string());
    ASSERT_EQ(recorded.code, 0) << recorded.out;
    const Result verified = RunGame("--verify " + file.string());
    EXPECT_EQ(verified.code, 0) << verified.out;
    auto text = engine::ReadWholeFile(file);
    ASSERT_TRUE(text);
    const std::size_t scoreAt = text->find("# score ");
    ASSERT_NE(scoreAt, std::string::npos);
    const int score = std::stoi(text->substr(scoreAt + 8));
    ASSERT_GT(score, 0) << "the autoplayer merged nothing: nothing to tell games apart by";
    EXPECT_NE(verified.out.find("{\"mode\":\"cube\",\"seed\":9,\"date\":\""), std::string::npos)
        << verified.out;
    EXPECT_NE(verified.out.find("\"score\":" + std::to_string(score) +
                                ",\"claimedScore\":" + std::to_string(score) + ",\"match\":true}"),
              std::string::npos)
        << verified.out;

    // The first drag's moves are gone: the first body drops where it was held, not where it
    // was dragged to.
    std::string moved;
    {
        const std::size_t firstUp = text->find(" up ");
        ASSERT_NE(firstUp, std::string::npos);
        std::size_t at = 0;
        while (at < text->size()) {
            const std::size_t end = std::min(text->find('\n', at), text->size());
            const std::string line = text->substr(at, end - at);
            if (!(at < firstUp && line.find(" move ") != std::string::npos)) moved += line + "\n";
            at = end + 1;
        }
    }
    struct Case {
        const char* name;
        std::string text;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"moved drop", moved, 1, "\"match\":false"},
        {"claimed score",
         Replace(*text, "# score " + std::to_string(score), "# score " + std::to_string(score + 1)),
         1, "\"match\":false"},
        {"other version", Replace(*text, "# version ", "# version 9.9.9-"), 1, "is not played"},
        {"other build", Replace(*text, "# build ", "# build x"), 1, "is not played"},
        {"no header", "3 down 1 2\n4 up 1 2\n", 2, "no recording header"},
        {"no score", Replace(*text, "# score ", "# scored "), 2, "no 'score'"},
        {"bad input", *text + "12 jump 1 2\n", 2, "unknown event"},
    };
    for (const Case& c : cases) {
        const auto changed = dir / "changed.txt";
        Write(changed, c.text);
        const Result r = RunGame("--verify " + changed.string());
        EXPECT_EQ(r.code, c.code) << c.name << ": " << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.name << ": " << r.out;
    }
    EXPECT_EQ(RunGame("--verify " + (dir / "none.txt").string()).code, 2);
}

// Records a game in this process as the executable does with --record: the header from the
// folder it starts in, an autoplayed game, the score at the end.
std::filesystem::path RecordGame(const testsupport::TempDir& dir, const std::string& mode,
                                 std::uint32_t seed, int frames) {
    const auto file = dir / ("game-" + mode + "-" + std::to_string(seed) + ".txt");
    engine::EngineConfig cfg;
    cfg.dataPath = dir / ("data-" + std::to_string(seed));
    cfg.assetRoots = testsupport::AssetRoots();
    cfg.seed = seed;
    cfg.recordPath = file;
    const auto dataPath = cfg.dataPath;
    engine::Engine engine(std::move(cfg));
    app::WriteRecordingStart(*engine.Recorder(), app::DescribeStart(dataPath, mode, seed));
    if (!testsupport::BootGame(engine)) return {};
    auto& player = engine::CreateGameObject("AutoPlayer");
    player.AddComponent<app::AutoPlayer>();
    engine::DontDestroyOnLoad(player);
    app::StartMode(app::ModeFromName(mode));
    engine.Run(frames - 1);
    engine.NotifyQuit();
    app::WriteRecordingEnd(*engine.Recorder(), frames, app::CurrentScore());
    if (!engine.FinishRecording()) return {};
    return file;
}

class RandomGames : public ::testing::TestWithParam<int> {};

// Ten games a shard, each of a random mode, seed and length.
TEST_P(RandomGames, AllVerify) {
    testsupport::LogCapture quiet;
    const testsupport::TempDir dir("random-games");
    std::mt19937 dice(static_cast<std::uint32_t>(GetParam()) * 7919u + 1u);
    const char* modes[] = {"ball", "cube", "cubesz", "classic"};
    int scored = 0;
    for (int i = 0; i < 10; ++i) {
        const std::string mode = modes[dice() % 4];
        const std::uint32_t seed = dice();
        const int frames = 200 + static_cast<int>(dice() % 300);
        const auto file = RecordGame(dir, mode, seed, frames);
        ASSERT_FALSE(file.empty()) << mode << " " << seed;
        auto text = engine::ReadWholeFile(file);
        ASSERT_TRUE(text);
        std::string error;
        auto game = app::ReadRecordedGame(*text, &error);
        ASSERT_TRUE(game) << error;
        EXPECT_EQ(app::OtherBuild(*game), "");
        const auto replayed = app::ReplayScore(*game, testsupport::AssetRoots());
        ASSERT_TRUE(replayed.started);
        const auto score = replayed.score;
        ASSERT_TRUE(score);
        EXPECT_EQ(*score, game->claimedScore) << mode << " seed " << seed << " " << frames;
        if (*score > 0) ++scored;
    }
    EXPECT_GT(scored, 0) << "no game scored: the check would pass for games that did nothing";
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomGames, ::testing::Range(0, 10));

// A run of the player's own that opens on the cube mode: recorded in memory, its games kept in
// replays/ when they end. After the first, every game starts and ends through the pointer, as
// a player's do: the recording holds all of it.
struct KeptRun : testsupport::KeptRun {
    explicit KeptRun(const std::filesystem::path& data)
        : testsupport::KeptRun(data, game::GameType::Cube) {}
    // Plays on for `frames` frames and goes home by the HUD's button; the score reached.
    int PlayAndGoHome(int frames, bool classic = false) {
        engine->Run(frames);
        const int score = app::CurrentScore();
        game::GamePanel& hud = *game::UIManager::Instance().GamePanel;
        Click(classic ? *hud.classicHomeBtn : *hud.homeBtn);
        engine->Run(30);
        return score;
    }
};

std::optional<int> Verified(const std::filesystem::path& file) {
    auto text = engine::ReadWholeFile(file);
    if (!text) return std::nullopt;
    std::string error;
    auto game = app::ReadRecordedGame(*text, &error);
    EXPECT_TRUE(game) << error;
    if (!game) return std::nullopt;
    const auto replayed = app::ReplayScore(*game, testsupport::AssetRoots());
    EXPECT_EQ(replayed.score, game->claimedScore) << file;
    return replayed.score;
}

TEST(KeptReplays, TheBestGameOfEachModeIsKeptAndVerifiesAsTheRunUpToItsEnd) {
    testsupport::LogCapture quiet;
    const testsupport::TempDir dir("kept");
    int cube = 0, classic = 0;
    {
        KeptRun run(dir / "data");
        cube = run.PlayAndGoHome(900);
        run.Click(*game::UIManager::Instance().HomePanel->classicBtn);
        classic = run.PlayAndGoHome(300, true);
        // The cube game again, from where it was: no better when it ends, so the first stays.
        run.Click(*game::UIManager::Instance().HomePanel->cubeBtn);
        EXPECT_EQ(run.PlayAndGoHome(1), cube);
        run.keeper->Finish();
    }
    ASSERT_GT(cube, 0);
    ASSERT_GT(classic, 0);
    const auto folder = dir / "data" / "replays";
    const auto kept = app::ReplayKeeper::ReadIndex(folder);
    EXPECT_EQ(kept,
              (std::map<std::string, int>{{"best-classic.txt", classic}, {"best-cube.txt", cube}}));
    // The classic game came second: its file replays the cube game before it too.
    EXPECT_NE(engine::ReadWholeFile(folder / "best-cube.txt")->find("# end 1\n"),
              std::string::npos);
    EXPECT_EQ(Verified(folder / "best-cube.txt"), cube);
    EXPECT_EQ(Verified(folder / "best-classic.txt"), classic);
}

TEST(KeptReplays, OnlyTheNewestDaysStay) {
    testsupport::LogCapture quiet;
    const testsupport::TempDir dir("kept-days");
    const auto folder = dir / "data" / "replays";
    {
        KeptRun run(dir / "data");
        for (const std::string& day : game::DailyBoard::DaysUpTo("2027-01-31", 31)) {
            game::GameData::Instance().BeginDaily(day);
            game::GameEvents::End(game::GameType::Ball, 1);
            game::GameData::Instance().EndDaily();
        }
    }
    const auto kept = app::ReplayKeeper::ReadIndex(folder);
    EXPECT_EQ(kept.size(), app::ReplayKeeper::kDailyKept);
    EXPECT_FALSE(kept.contains("daily-2027-01-01.txt"));
    EXPECT_TRUE(kept.contains("daily-2027-01-31.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "daily-2027-01-01.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "daily-2027-01-02.txt"));
}

}  // namespace
