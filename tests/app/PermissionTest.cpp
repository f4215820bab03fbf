// The executable where the system, not a seam, refuses the files: an archive of mode 000 and a
// data folder the game may not write. Run as an ordinary user; when the tests run as root
// (CI), the child drops the two capabilities that let root ignore file modes before it starts
// the game, so the kernel checks the modes as it would for a player.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Starts the game with `args` and waits for it; stdout and stderr go to files in `dir`.
GameRun RunWithoutFileOverrides(const fs::path& dir, const std::vector<std::string>& args) {
    const fs::path outFile = dir / "stdout.txt";
    const fs::path errFile = dir / "stderr.txt";
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::vector<std::string> argv{DOUBLEDROP_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        if (::geteuid() == 0 && (::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
                                 ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0)) {
            // No right to change the capability set: become "nobody" instead (the build tree
            // must then be readable by others).
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
                static const char kMsg[] = "cannot give up root's file rights\n";
                (void)!::write(STDERR_FILENO, kMsg, sizeof kMsg - 1);
                ::_exit(125);
            }
        }
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }
    ::close(out);
    ::close(err);
    GameRun r;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        r.code = WEXITSTATUS(status);
    r.out = engine::ReadWholeFile(outFile).value_or("");
    r.err = engine::ReadWholeFile(errFile).value_or("");
    return r;
}

std::string ArchiveWithGold(int gold) {
    return R"({"FileVersion":2.200000047683716,"ResurgenceTime":null,"IsShake":false,"Gold":)" +
           std::to_string(gold) +
           R"(,"BallInfo":null,"CubeInfo":null,"CubeSZInfo":null,"ClassicInfo":null,)"
           R"("SmokeBallCount":1,"HeavyBallCount":1,"SelectBallID":201,"SelectSkinID":301,)"
           R"("BallIDList":[201],"SkinIDList":[301]})"
           "\n";
}

class PermissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = work / "data";
        fs::create_directory(data);
    }
    void TearDown() override {
        ::chmod(data.c_str(), 0755);
        ::chmod((data / "persistentInfo.json").c_str(), 0644);
    }
    std::vector<std::string> Play() const {
        return {"--headless", "--mode",    "cube",       "--autoplay", "--frames",
                "1200",       "--summary", "--data-dir", data.string()};
    }
    testsupport::TempDir work{"perm"};
    fs::path data;
};

TEST_F(PermissionTest, AnArchiveOfModeZeroIsLeftAsItIs) {
    const fs::path archive = data / "persistentInfo.json";
    std::ofstream(archive) << ArchiveWithGold(4321);
    ::chmod(archive.c_str(), 0);
    const GameRun r = RunWithoutFileOverrides(work, Play());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(R"("gold":100)"), std::string::npos) << r.out;  // played from defaults
    EXPECT_NE(r.err.find("读档错误"), std::string::npos);
    EXPECT_NE(r.err.find("Files: cannot read " + archive.string() + ": Permission denied"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("存档无法读取，本次游戏不会覆盖它"), std::string::npos);
    EXPECT_EQ(r.err.find("存档失败"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(archive.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0u);
    ::chmod(archive.c_str(), 0644);
    EXPECT_EQ(engine::ReadWholeFile(archive), ArchiveWithGold(4321));
}

TEST_F(PermissionTest, AFolderTheGameMayNotWriteFailsEverySaveWithTheReason) {
    const fs::path archive = data / "persistentInfo.json";
    std::ofstream(archive) << ArchiveWithGold(4321);
    ::chmod(data.c_str(), 0555);
    const GameRun r = RunWithoutFileOverrides(work, Play());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(R"("gold":4321)"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("存档失败"), std::string::npos);
    EXPECT_NE(r.err.find("Files: cannot create a temporary file in " + data.string() +
                         ": Permission denied"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(engine::ReadWholeFile(archive), ArchiveWithGold(4321));
}

}  // namespace
