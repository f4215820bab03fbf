// Programs that die: an exception nothing caught leaves one readable crash report with its
// trace; with auto-quit on, the first automatic report ends the process and nothing after it is
// reported.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

// Runs a separate child program for each way of dying and judges it from outside, because a crash
// inside the test's own process would end the test run. RunChild starts the program with a mode
// name and a data folder, waits for it and returns how it ended; Reports then reads what it left
// under crash-reports in that folder. The order matters: the wait in RunChild is what ensures that
// the child has stopped writing before the folder is read.
extern char** environ;

namespace {

struct Death {
    bool signaled = false;
    // Stays -1 when the child cannot be started; no exit status or signal number equals that, so
    // the checks on the code fail.
    int code = -1;  // exit code or signal number
};

Death RunChild(const std::string& mode, const std::filesystem::path& data) {
    const std::string log = (data / "child.log").string();
    const std::string library = std::string("DOUBLEDROP_VEXO_LIBRARY=") + VEXO_TEST_LIBRARY;
    std::vector<std::string> env = {library};
    // An inherited definition of the variable is dropped, which leaves the child exactly one,
    // naming the test library.
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("DOUBLEDROP_VEXO_LIBRARY=", 0) != 0) env.emplace_back(*e);
    }
    // Holds pointers into env's strings, so it is filled only once env has stopped growing: a
    // reallocation could move the characters and leave the pointers dangling.
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = SDK_CRASH_CHILD, dataArg = data.string();
    std::vector<char*> argv = {exe.data(), const_cast<char*>(mode.c_str()), dataArg.data(),
                               nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's errors go to a file beside crash-reports, not in it, so the log is never counted
    // as a report.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Death d;
    if (rc != 0) return d;
    int status = 0;
    waitpid(pid, &status, 0);
    d.signaled = WIFSIGNALED(status);
    // A child that aborts gives signaled and SIGABRT; one that exits with 1 gives not signaled and
    // 1.
    d.code = d.signaled ? WTERMSIG(status) : WEXITSTATUS(status);
    return d;
}

std::vector<std::string> Reports(const std::filesystem::path& data) {
    std::vector<std::string> texts;
    std::error_code ec;
    // With an error code passed, a folder that does not exist gives an empty range instead of an
    // exception, so a child without reports yields an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(data / "crash-reports", ec)) {
        if (auto text = engine::ReadWholeFile(entry.path())) texts.push_back(*text);
    }
    return texts;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(CrashProcess, AnUnhandledExceptionLeavesOneReadableReportWithItsTrace) {
    for (const char* mode : {"unhandled", "worker"}) {
        const testsupport::TempDir data(mode);
        const Death death = RunChild(mode, data);
        EXPECT_TRUE(death.signaled && death.code == SIGABRT) << mode << " " << death.code;
        const auto reports = Reports(data);
        // Must be an ASSERT: it leaves the test before reports[0] is read from an empty list.
        ASSERT_EQ(reports.size(), 1u) << mode;
        const std::string& r = reports[0];
        EXPECT_TRUE(Has(r, "category: 4\n")) << r;
        EXPECT_TRUE(Has(r, "type: runtime_error\n")) << r;
        EXPECT_TRUE(Has(r, "message: the board is gone\n")) << r;
        // The exception's own frames, innermost first, in the reporter's shape.
        const auto trace = r.substr(r.find("trace:\n") + 7);
        // Searching backwards from position 0 can match only at the very start, so this frame has
        // to be the first line of the trace.
        EXPECT_EQ(trace.rfind("crashchild.ThrowFromDeepInside (basic_string const&) ", 0), 0u) << r;
        EXPECT_TRUE(Has(trace, "\ncrashchild.LoadTheBoard () ")) << r;
    }
}

TEST(CrashProcess, WithAutoQuitTheFirstReportEndsTheProcess) {
    const testsupport::TempDir data("autoquit");
    const Death death = RunChild("autoquit", data);
    EXPECT_FALSE(death.signaled);
    EXPECT_EQ(death.code, 1) << "the library quits after the report is on disk";
    const auto reports = Reports(data);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(Has(reports[0], "type: ZarvoError\nmessage: first failure\n")) << reports[0];
}

TEST(CrashProcess, WithAutoQuitOnAnExceptionAfterTheFirstReportLeavesNone) {
    const testsupport::TempDir data("silenced");
    const Death death = RunChild("silenced", data);
    EXPECT_TRUE(death.signaled && death.code == SIGABRT) << death.code;
    const auto reports = Reports(data);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(Has(reports[0], "message: first failure\n"));
}

TEST(CrashProcess, ARepeatedErrorIsOneReportWhoseCountIsWholeWhenTheSessionEnds) {
    const testsupport::TempDir data("repeats");
    const Death death = RunChild("repeats", data);
    EXPECT_FALSE(death.signaled);
    EXPECT_EQ(death.code, 0);
    const auto reports = Reports(data);
    ASSERT_EQ(reports.size(), 1u);
    // Rewritten at four repeats; the fifth is written as the library goes away with the process.
    EXPECT_TRUE(Has(reports[0], "message: cannot write the save: No space left on device\n"))
        << reports[0];
    // The newlines on both sides make it the whole line, so a count of 50 would not pass.
    EXPECT_TRUE(Has(reports[0], "\nrepeats: 5\n")) << reports[0];
}

}  // namespace
