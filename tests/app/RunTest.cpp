// The executable end to end: exit codes, the summary line, a valid archive, and runs that repeat
// exactly (same seed twice; a recording replayed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Files.h"
#include "engine/json/Record.h"
#include "game/data/PlayerInfo.h"
#include "tests/support/CommandRun.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using Result = testsupport::CommandResult;

// Runs the game; `withErrors` takes its stderr into the output too.
Result RunGame(const std::string& args, bool withErrors = false) {
    // The redirections are shell syntax and the arguments are joined on unquoted, so a path passed
    // in `args` must hold no spaces. Dropping stderr by default leaves only standard output in
    // `out`, which lets two runs be compared text for text.
    return testsupport::RunCommand(std::string(DOUBLEDROP_EXE) + " " + args +
                                   (withErrors ? " 2>&1" : " 2>/dev/null"));
}

TEST(Executable, HelpVersionAndBadUsage) {
    EXPECT_EQ(RunGame("--help").code, 0);
    EXPECT_NE(RunGame("--version").out.find("doubledrop"), std::string::npos);
    EXPECT_EQ(RunGame("--mode tetris").code, 2);
    // A picture is taken from a window, which a headless run does not open, so the two options
    // together are a usage error.
    EXPECT_EQ(RunGame("--headless --screenshot x.png --frames 1").code, 2);
}

TEST(Executable, APlainStartOpensOnTheSplashAndMainFollowsAtThreeAndAHalfSeconds) {
    const testsupport::TempDir dir("plain");
    const std::string common = "--headless --summary --data-dir " + dir.string();
    // At sixty frames a second the change of scene at 3.5 seconds falls on frame 210. The two runs
    // end on either side of it: 200 frames are about 3.33 seconds, 215 about 3.58.
    const Result splash = RunGame(common + " --frames 200");
    const Result main = RunGame(common + " --frames 215");
    ASSERT_EQ(splash.code, 0);
    EXPECT_NE(splash.out.find("\"scene\":\"Splash\""), std::string::npos) << splash.out;
    EXPECT_NE(main.out.find("\"scene\":\"Main\""), std::string::npos) << main.out;
    // Naming a mode skips the splash: two frames in, the scene is already Main.
    const Result mode = RunGame(common + " --mode classic --frames 2");
    EXPECT_NE(mode.out.find("\"scene\":\"Main\""), std::string::npos) << mode.out;
}

TEST(Executable, SameSeedSameGameAndAValidArchive) {
    const testsupport::TempDir a("run-a");
    const testsupport::TempDir b("run-b");
    const std::string common = "--headless --mode cube --autoplay --frames 1800 --seed 3 --summary";
    // Each run gets a data folder of its own, so the second cannot start from what the first one
    // saved.
    const Result first = RunGame(common + " --data-dir " + a.string());
    const Result second = RunGame(common + " --data-dir " + b.string());
    ASSERT_EQ(first.code, 0);
    // The outputs are compared whole, so anything that differs from run to run, such as a clock
    // time or the data folder's path, would break this if it entered the summary.
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out.find("\"mode\":\"cube\""), std::string::npos);
    // The text must be absent here: at least one merge has to happen, or two games in which
    // nothing moved would pass as equal.
    EXPECT_EQ(first.out.find("\"merges\":0"), std::string::npos) << first.out;
    // The closing brace is part of the search, so the count must be exactly 0 and the last field
    // of its object.
    EXPECT_NE(first.out.find("\"escaped\":0}"), std::string::npos) << first.out;

    auto text = engine::ReadWholeFile(a / "persistentInfo.json");
    ASSERT_TRUE(text);
    game::PlayerInfo info;
    std::string error;
    EXPECT_TRUE(engine::json::Read(*text, info, &error)) << error;
    ASSERT_TRUE(info.CubeInfo.has_value());
    EXPECT_TRUE(info.CubeInfo->CubeDataList.has_value());
}

TEST(Executable, ARecordedGameReplaysIntoTheSameGame) {
    const testsupport::TempDir a("rec");
    const testsupport::TempDir b("replay");
    const std::string recording = (a / "input.txt").string();
    const Result played = RunGame(
        "--headless --mode cubesz --autoplay --frames 1500 --seed 9 --summary "
        "--record " +
        recording + " --data-dir " + a.string());
    // No --autoplay here: the moves have to come from the recording. Mode, seed and frame count
    // repeat the first run's, since the file is replayed into a game started the same way.
    const Result replayed = RunGame(
        "--headless --mode cubesz --frames 1500 --seed 9 --summary "
        "--replay " +
        recording + " --data-dir " + b.string());
    // Both exit codes are checked first, because two runs that failed alike could also print equal
    // output.
    ASSERT_EQ(played.code, 0);
    ASSERT_EQ(replayed.code, 0);
    EXPECT_EQ(played.out, replayed.out);
}

struct OutputCase {
    // Used as the suffix of the test's name, where googletest takes only letters, digits and
    // underscores, and each must be unique.
    const char* name;
    // Any "DIR" in it is replaced by the test's temporary folder before the run.
    std::string args;
    int code;
    const char* message;
    bool plays;  // the run got as far as starting the game (it wrote the archive)
    // Found by googletest through its argument type; without it a failing case would be described
    // by the raw bytes of the struct.
    friend void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }
};

class OutputArguments : public ::testing::TestWithParam<OutputCase> {};

// Usage errors stop the run before play starts (exit 2); output that cannot be written fails the
// run after it (exit 1). Either way the message says which argument and why.
TEST_P(OutputArguments, AreCheckedAndTheirFailuresReported) {
    const OutputCase& c = GetParam();
    const testsupport::TempDir dir("out");
    // Only named here, not created, so an archive found in it later can only come from the run.
    const auto data = dir / "data";
    std::string args = c.args;
    // Each search starts again from the beginning, so the loop ends only as long as the temporary
    // path itself does not contain "DIR". "--record DIR/none/input.txt" takes one round.
    for (std::size_t at; (at = args.find("DIR")) != std::string::npos;)
        args.replace(at, 3, dir.string());
    const Result r = RunGame(
        "--headless --mode cube --autoplay --frames 120 --data-dir " + data.string() + " " + args,
        true);
    EXPECT_EQ(r.code, c.code) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    // Checked in both directions: a refused argument must leave no archive, and a run whose output
    // failed at the end must still have saved the game.
    EXPECT_EQ(std::filesystem::exists(data / "persistentInfo.json"), c.plays);
}

// /dev/full can be opened but fails writes with "No space left on device". That gets a case past
// the check of its arguments and makes it fail only after play, hence exit code 1 and `plays`
// true, while a missing folder is caught at once with 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputArguments,
    ::testing::Values(OutputCase{"RecordIntoNoFolder", "--record DIR/none/input.txt", 2,
                                 "--record: there is no folder", false},
                      OutputCase{"RecordOntoAFolder", "--record DIR", 2, "is a folder", false},
                      OutputCase{"RecordToAFullDevice", "--record /dev/full", 1,
                                 "--record: cannot write /dev/full: No space left on device", true},
                      OutputCase{"ScreenshotIntoNoFolder", "--screenshot DIR/none/shot.png", 2,
                                 "--screenshot: there is no folder", false},
                      OutputCase{"AssetsNamingNothing", "--assets DIR/none", 2,
                                 "--assets: there is no folder", false},
                      OutputCase{"ReplayOfNowhere", "--replay DIR/none.txt", 2, "--replay", false},
                      OutputCase{"FrameTimesIntoNoFolder", "--frame-times DIR/none/ft.txt", 2,
                                 "--frame-times: there is no folder", false},
                      OutputCase{"FrameTimesToAFullDevice", "--frame-times /dev/full", 1,
                                 "--frame-times: cannot write /dev/full", true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Executable, TheFrameTimesHaveALineForEveryFrameRun) {
    const testsupport::TempDir dir("ft");
    const auto file = dir / "ft.txt";
    const Result r = RunGame("--headless --mode ball --autoplay --frames 90 --data-dir " +
                             (dir / "data").string() + " --frame-times " + file.string());
    ASSERT_EQ(r.code, 0) << r.out;
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the header line begins with "# frame".
    EXPECT_EQ(line.rfind("# frame", 0), 0u) << line;
    int lines = 0;
    double lastEnd = 0.0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int frame = -1;
        double end = -1.0;
        ASSERT_TRUE(fields >> frame >> end) << line;
        // Frames are numbered from 0 without gaps: the first line after the header must say 0 and
        // the ninetieth 89.
        EXPECT_EQ(frame, lines);
        // The second column may stand still between two frames but never go back.
        EXPECT_GE(end, lastEnd);
        lastEnd = end;
        ++lines;
    }
    EXPECT_EQ(lines, 90);
}

TEST(Executable, AReplayWithCoordinatesNowhereIsRefusedBeforePlay) {
    const testsupport::TempDir dir("nan");
    // "nan" and "inf" are spellings that number parsing can accept, so they need a check of their
    // own. One line tries a bad x on a press, the other a bad y on a move.
    for (const char* line : {"5 down nan 400", "5 move 200 inf"}) {
        // The unnamed stream is closed at the end of the statement, so the line is on disk before
        // the game reads it. Opening it again in the second round empties the file first.
        std::ofstream(dir / "input.txt") << line << "\n";
        const Result r =
            RunGame("--headless --mode ball --frames 30 --data-dir " + (dir / "data").string() +
                        " --replay " + (dir / "input.txt").string(),
                    true);
        EXPECT_EQ(r.code, 2) << line;
        EXPECT_NE(r.out.find("bad coordinates"), std::string::npos) << r.out;
        EXPECT_FALSE(std::filesystem::exists(dir / "data" / "persistentInfo.json"));
    }
}

// Needs a display for the window that takes the picture (CI runs this under xvfb-run).
TEST(Executable, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // A machine without a display skips the test instead of failing it, as the run below opens a
    // real window.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: DISPLAY is not set";
    const testsupport::TempDir dir("shot");
    const Result r = RunGame(
        "--mode cube --frames 30 --screenshot /dev/full --data-dir " + (dir / "data").string(),
        true);
    // The code is 1, not 2: the path passes as an argument and fails only when the picture is
    // written.
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("could not write the screenshot /dev/full"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("No space left on device"), std::string::npos) << r.out;
}

}  // namespace
