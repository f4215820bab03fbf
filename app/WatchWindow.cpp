/*
 * Starts replays in separate processes and remembers which file each one shows. OpenWatchWindow
 * first looks for a window already on the file, then checks the recording, and only then starts
 * the program and stores its process id. The table of ids is reached through Watching, which drops
 * ended processes on the way, so both public lookups see only windows still open.
 */
#include "app/WatchWindow.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/GameRecording.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Translation.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace app {

std::string WatchProblem(const std::filesystem::path& file) {
    const engine::FileRead read = engine::ReadFile(file, kMaxRecordingBytes);
    if (read.status == engine::FileRead::Status::Missing)
        return engine::Tr(N_("This replay cannot be played: {}"),
                          engine::Tr(N_("its file is gone")));
    if (read.status != engine::FileRead::Status::Ok)
        return engine::Tr(N_("This replay cannot be played: {}"),
                          engine::Tr(N_("its file cannot be read")));
    std::string error;
    // The parser's own reason goes to the log, while the player reads a general message.
    const std::optional<RecordedGame> game = ReadRecordedGame(read.text, &error);
    if (!game) {
        engine::Log::Warning(std::string("Replays: ") + file.string() +
                             " cannot be played: " + error);
        return engine::Tr(N_("This replay cannot be played: {}"),
                          engine::Tr(N_("its file is damaged")));
    }
    // This notice is empty when the build matches, and that empty text is the caller's sign that
    // the file can be watched.
    return OtherBuildNotice(*game);
}

namespace {

// The windows this game opened, by the file each watches; a window closed since is let go.
std::map<std::filesystem::path, pid_t>& Watching() {
    static std::map<std::filesystem::path, pid_t> watching;
    for (auto it = watching.begin(); it != watching.end();) {
        // With WNOHANG the call does not block and gives 0 while the process runs. Any other
        // result removes the entry: the id of a process that has ended, which this call also
        // reaps, or -1 when there is no such child.
        const pid_t ended = ::waitpid(it->second, nullptr, WNOHANG);
        it = ended == 0 ? std::next(it) : watching.erase(it);
    }
    return watching;
}

}  // namespace

WatchStart OpenWatchWindow(const std::filesystem::path& file, const std::filesystem::path& assets,
                           std::filesystem::path program) {
    std::map<std::filesystem::path, pid_t>& watching = Watching();
    if (watching.contains(file)) {
        engine::Log::Info(std::string("Replays: ") + file.string() +
                          " is already watched in its window");
        return {true, engine::Tr(N_("This game is already playing in a window of its own"))};
    }
    if (std::string problem = WatchProblem(file); !problem.empty()) return {false, problem};
    std::error_code ec;
    // `ec` is set only by reading the link, so a given `program` passes the check below.
    const std::filesystem::path self =
        program.empty() ? std::filesystem::read_symlink("/proc/self/exe", ec) : std::move(program);
    if (ec) return {false, engine::Tr(N_("The replay's window cannot be opened"))};
    std::vector<std::string> args{self.string(), "--watch", file.string(), "--assets",
                                  assets.string()};
    // posix_spawn wants a null-terminated array of writable pointers. They point into the strings
    // of `args`, which must stay unchanged until the call returns.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error comes back as the return value, not in errno, so strerror gets `failed`. The child
    // inherits this process's environment.
    const int failed = ::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        engine::Log::Error("Replays: cannot open the replay's window: " +
                           std::string(std::strerror(failed)));
        return {false, engine::Tr(N_("The replay's window cannot be opened"))};
    }
    watching[file] = pid;
    return {true, {}};
}

std::optional<int> WatchWindowOf(const std::filesystem::path& file) {
    const auto& watching = Watching();
    const auto it = watching.find(file);
    if (it == watching.end()) return std::nullopt;
    return it->second;
}

}  // namespace app
