// Two games on one data folder: the second ends at once, says why, and leaves every file of the
// folder as it was; a game that was killed leaves no lock behind that could keep the next one out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/FolderLock.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kMessage = "Doubledrop is already running with this data folder";

// Starts the game on `data` with `extra` arguments; its stderr goes to `errFile`.
pid_t StartGame(const fs::path& data, const fs::path& errFile, std::vector<std::string> extra) {
    std::vector<std::string> argv{DOUBLEDROP_EXE, "--headless", "--data-dir", data.string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(err, STDERR_FILENO);
        ::dup2(null, STDOUT_FILENO);
        std::vector<char*> cargv;
        for (auto& a : argv)
            cargv.push_back(a.data());
        cargv.push_back(nullptr);
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The folder and every entry in it with its mode, its modification time and its bytes: a file
// made and removed again shows in the folder's own time.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    auto entry = [](const fs::path& p) {
        struct stat st {};
        ::lstat(p.c_str(), &st);
        // Appended piece by piece: GCC 12 at -O3 warns of an overlapping copy in
        // "x" + std::string that cannot happen (-Wrestrict, GCC bug 105329).
        std::string e = std::to_string(st.st_mtim.tv_sec);
        e.append(".").append(std::to_string(st.st_mtim.tv_nsec));
        e.append(" ").append(std::to_string(st.st_mode));
        if (S_ISREG(st.st_mode)) e.append(" ").append(engine::ReadWholeFile(p).value_or("?"));
        return e;
    };
    std::map<std::string, std::string> out{{".", entry(dir)}};
    for (const auto& e : fs::recursive_directory_iterator(dir))
        out[fs::relative(e.path(), dir).string()] = entry(e.path());
    return out;
}

// Waits until `file` exists (the first game has got as far as its saves).
bool AppearsWithin(const fs::path& file, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (fs::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(DataFolderLock, ASecondGameEndsWithStatusOneAndChangesNoFile) {
    const testsupport::TempDir dir("lock");
    const fs::path data = dir / "data";
    // A folder with everything a game leaves: archive, settings, the lock file.
    ASSERT_EQ(WaitFor(StartGame(data, dir / "first.txt", {"--mode", "cube", "--frames", "30"})), 0);
    ASSERT_TRUE(fs::exists(data / "persistentInfo.json"));

    // A running game holds the folder: the test takes the game's lock as a game would.
    engine::FolderLock held(data, "doubledrop.lock");
    ASSERT_EQ(held.Result(), engine::FolderLock::Outcome::Held);
    const auto before = Snapshot(data);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a write would show in mtime
    ASSERT_EQ(WaitFor(StartGame(data, dir / "second.txt",
                                {"--mode", "cube", "--autoplay", "--frames", "120"})),
              1);
    EXPECT_NE(engine::ReadWholeFile(dir / "second.txt").value_or("").find(kMessage),
              std::string::npos);
    EXPECT_EQ(Snapshot(data), before);
}

TEST(DataFolderLock, TwoRealGamesOnOneFolderLetOnlyTheFirstPlay) {
    const testsupport::TempDir dir("lock-two");
    const fs::path data = dir / "data";
    const pid_t first = StartGame(data, dir / "first.txt", {"--mode", "classic"});
    ASSERT_TRUE(AppearsWithin(data / "persistentInfo.json", std::chrono::seconds(60)));
    const int second = WaitFor(StartGame(data, dir / "second.txt", {"--frames", "5"}));
    ::kill(first, SIGTERM);
    WaitFor(first);
    EXPECT_EQ(second, 1);
    EXPECT_NE(engine::ReadWholeFile(dir / "second.txt").value_or("").find(kMessage),
              std::string::npos);
    // Another folder is another game's business.
    EXPECT_EQ(WaitFor(StartGame(dir / "other", dir / "third.txt", {"--frames", "5"})), 0);
}

TEST(DataFolderLock, AGameKilledWhilePlayingLeavesNoLockThatKeepsTheNextOut) {
    const testsupport::TempDir dir("lock-kill");
    const fs::path data = dir / "data";
    const pid_t killed = StartGame(data, dir / "killed.txt", {"--mode", "cube", "--autoplay"});
    ASSERT_TRUE(AppearsWithin(data / "persistentInfo.json", std::chrono::seconds(60)));
    ::kill(killed, SIGKILL);
    EXPECT_EQ(WaitFor(killed), -1);
    EXPECT_TRUE(fs::exists(data / "doubledrop.lock")) << "the file stays; its lock does not";
    EXPECT_EQ(WaitFor(StartGame(data, dir / "next.txt", {"--mode", "cube", "--frames", "5"})), 0);
}

TEST(DataFolderLock, TheDataFolderIsCreatedPrivate) {
    const testsupport::TempDir dir("lock-private");
    const fs::path data = dir / "new" / "data";
    ASSERT_EQ(WaitFor(StartGame(data, dir / "err.txt", {"--frames", "2"})), 0);
    for (const fs::path& made : {dir / "new", data})
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
}

}  // namespace
