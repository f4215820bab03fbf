// The executable end to end: exit codes, the summary line, a valid archive, and runs that repeat
// exactly (same seed twice; a recording replayed).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Files.h"
#include "engine/json/Record.h"
#include "game/data/PlayerInfo.h"
#include "tests/support/EngineTest.h"

namespace {

struct Result {
    int code = -1;
    std::string out;
};

Result RunGame(const std::string& args) {
    const std::string cmd = std::string(DOUBLEDROP_EXE) + " " + args + " 2>/dev/null";
    Result r;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::array<char, 4096> buf{};
    while (pipe && fgets(buf.data(), buf.size(), pipe.get()))
        r.out += buf.data();
    const int status = pclose(pipe.release());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(Executable, HelpVersionAndBadUsage) {
    EXPECT_EQ(RunGame("--help").code, 0);
    EXPECT_NE(RunGame("--version").out.find("doubledrop"), std::string::npos);
    EXPECT_EQ(RunGame("--mode tetris").code, 2);
    EXPECT_EQ(RunGame("--headless --screenshot x.png --frames 1").code, 2);
}

TEST(Executable, APlainStartOpensOnTheSplashAndMainFollowsAtThreeAndAHalfSeconds) {
    const auto dir = testsupport::FreshTempDir("plain");
    const std::string common = "--headless --summary --data-dir " + dir.string();
    const Result splash = RunGame(common + " --frames 200");
    const Result main = RunGame(common + " --frames 215");
    ASSERT_EQ(splash.code, 0);
    EXPECT_NE(splash.out.find("\"scene\":\"Splash\""), std::string::npos) << splash.out;
    EXPECT_NE(main.out.find("\"scene\":\"Main\""), std::string::npos) << main.out;
    const Result mode = RunGame(common + " --mode classic --frames 2");
    EXPECT_NE(mode.out.find("\"scene\":\"Main\""), std::string::npos) << mode.out;
}

TEST(Executable, SameSeedSameGameAndAValidArchive) {
    const auto a = testsupport::FreshTempDir("run-a");
    const auto b = testsupport::FreshTempDir("run-b");
    const std::string common = "--headless --mode cube --autoplay --frames 1800 --seed 3 --summary";
    const Result first = RunGame(common + " --data-dir " + a.string());
    const Result second = RunGame(common + " --data-dir " + b.string());
    ASSERT_EQ(first.code, 0);
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out.find("\"mode\":\"cube\""), std::string::npos);
    EXPECT_EQ(first.out.find("\"merges\":0"), std::string::npos) << first.out;

    auto text = engine::ReadWholeFile(a / "persistentInfo.json");
    ASSERT_TRUE(text);
    game::PlayerInfo info;
    std::string error;
    EXPECT_TRUE(engine::json::Read(*text, info, &error)) << error;
    ASSERT_TRUE(info.CubeInfo.has_value());
    EXPECT_TRUE(info.CubeInfo->CubeDataList.has_value());
}

TEST(Executable, ARecordedGameReplaysIntoTheSameGame) {
    const auto a = testsupport::FreshTempDir("rec");
    const auto b = testsupport::FreshTempDir("replay");
    const std::string recording = (a / "input.txt").string();
    const Result played = RunGame(
        "--headless --mode cubesz --autoplay --frames 1500 --seed 9 --summary "
        "--record " +
        recording + " --data-dir " + a.string());
    const Result replayed = RunGame(
        "--headless --mode cubesz --frames 1500 --seed 9 --summary "
        "--replay " +
        recording + " --data-dir " + b.string());
    ASSERT_EQ(played.code, 0);
    ASSERT_EQ(replayed.code, 0);
    EXPECT_EQ(played.out, replayed.out);
}

}  // namespace
