// The game itself, with and without the native library: it plays an autoplay run to the end
// either way; without the library it says so once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Files.h"
#include "tests/support/CommandRun.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

// Runs the real game as a separate headless process, with the library missing, cut short or left
// for the game to find. Play puts the environment change in front of the command, so it touches
// only that process, and returns the exit code and both outputs once the run is over. The tests
// then look for phrases in the JSON summary on standard output and count messages on standard
// error.
struct GameRun {
    int code = -1;
    std::string out;
    std::string err;
};

GameRun Play(const std::string& environment, const std::filesystem::path& data) {
    const std::string errFile = (data / "stderr.txt").string();
    // The environment text is pasted in as arguments of env, so it can be an assignment or an
    // option such as "-u NAME".
    const std::string cmd = "env " + environment + " " + DOUBLEDROP_EXE +
                            " --headless --mode cube --autoplay --frames 2400 --seed 5 --summary"
                            " --data-dir " +
                            data.string() + " 2>" + errFile;
    const testsupport::CommandResult run = testsupport::RunCommand(cmd);
    GameRun r;
    r.code = run.code;
    r.out = run.out;
    // Standard error comes back through the file, apart from the summary; an unreadable file
    // counts as empty.
    r.err = engine::ReadWholeFile(errFile).value_or("");
    return r;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    // The search resumes one character on, so overlapping matches count too: "aa" occurs twice in
    // "aaa".
    for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1))
        ++n;
    return n;
}

TEST(GameWithTheSdk, WithoutTheLibraryTheGamePlaysAndSaysSoOnce) {
    const testsupport::TempDir data("without");
    const GameRun run = Play("DOUBLEDROP_VEXO_LIBRARY=/nonexistent/libvexo.so", data);
    EXPECT_EQ(run.code, 0) << run.err;
    // Finding no zero count means that merges happened, so the game was really played and did not
    // just run its frames.
    EXPECT_EQ(run.out.find("\"merges\":0"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"frames\":2400"), std::string::npos) << run.out;
    EXPECT_EQ(Count(run.err, "libvexo.so cannot be loaded"), 1) << run.err;
    EXPECT_FALSE(std::filesystem::exists(data / "crash-reports"));
}

TEST(GameWithTheSdk, ALibraryCutShortIsRefusedAndTheGamePlays) {
    const testsupport::TempDir data("cut");
    const auto library = data / "libvexo.so";
    const auto bytes = engine::ReadWholeFile(VEXO_TEST_LIBRARY);
    ASSERT_TRUE(bytes);
    // Only the first 4096 bytes are kept, under the usual file name; the message below must give
    // that same size.
    ASSERT_TRUE(engine::WriteFileAtomically(library, bytes->substr(0, 4096)));
    const GameRun run = Play("DOUBLEDROP_VEXO_LIBRARY=" + library.string(), data);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out.find("\"merges\":0"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"frames\":2400"), std::string::npos) << run.out;
    EXPECT_EQ(Count(run.err, "libvexo.so cannot be loaded"), 1) << run.err;
    EXPECT_EQ(Count(run.err, "cut short at 4096 bytes"), 1) << run.err;
}

TEST(GameWithTheSdk, TheBuiltLibraryIsFoundBesideTheGame) {
    const testsupport::TempDir data("with");
    // Removing the variable keeps an inherited path from deciding which library is loaded.
    const GameRun run = Play("-u DOUBLEDROP_VEXO_LIBRARY", data);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Count(run.err, "vexo:"), 0) << run.err;
    EXPECT_EQ(run.out.find("\"merges\":0"), std::string::npos) << run.out;
    // The game started the layer: the library's session line is in its log in the data folder.
    const auto log = engine::ReadWholeFile(data / "vexo" / "log.txt");
    ASSERT_TRUE(log);
    EXPECT_EQ(Count(*log, "\tInfo\tvexo started"), 1) << *log;
}

}  // namespace
