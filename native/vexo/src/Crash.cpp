// Crash reports on the desktop: one readable text file a report in <data>/crash-reports, on the
// disk before the call returns (and before the process ends when asked to quit). Log lines go to
// the local log.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>

#include "GamesState.h"
#include "LocalFiles.h"
#include "Runtime.h"

using vexo_impl::Guarded;
using vexo_impl::Record;
using vexo_impl::Runtime;
using vexo_impl::Str;

namespace {

// Writes crash reports on the calling thread and posts ordinary log lines to the library thread.
// The report entry points pass through WriteReport, which holds the one mutex while it builds the
// text, picks a file name and writes the file. That mutex also guards the scene tag, which is
// stored by its setter and copied into later reports. The variant that can quit ends the process
// only after WriteReport has returned.
struct CrashState {
    std::mutex mutex;  // one report at a time
    std::string sceneTag;
    std::atomic<int> sequence{0};
};

CrashState& Crash() {
    static CrashState state;
    return state;
}

// Priority 3 gives "Warn"; a value outside 0 to 6, such as -1 or 7, gives "?" instead of reading
// past the table.
const char* PriorityName(int32_t priority) {
    static const char* const kNames[] = {"Log",    "Debug", "Info",     "Warn",
                                         "Assert", "Error", "Exception"};
    return priority >= 0 && priority < 7 ? kNames[priority] : "?";
}

std::string ReportFileName() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    // The time has a resolution of one second, so the process id and a running number keep names
    // apart: two reports in the same second from process 4321 end in -4321-1.txt and -4321-2.txt.
    return std::string("crash-") + stamp + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(Crash().sequence.fetch_add(1) + 1) + ".txt";
}

std::string ReportText(int32_t category, const char* type, const char* msg, const char* traceback,
                       const std::string& sceneTag) {
    std::string text = "vexo crash report\n";
    text += "time: " + vexo_impl::UtcTimestamp() + "\n";
    text += "category: " + std::to_string(category) + "\n";
    text += "type: " + Str(type) + "\n";
    text += "message: " + Str(msg) + "\n";
    text += "scene tag: " + sceneTag + "\n";
    text += "user id: " + vexo_impl::UserId() + "\n";
    text += "trace:\n";
    std::string trace = Str(traceback);
    // A trace without a final line end gets one, so the file ends on a whole line; an empty trace
    // adds nothing after the "trace:" heading.
    if (!trace.empty() && trace.back() != '\n') trace += '\n';
    return text + trace;
}

void WriteReport(int32_t category, const char* type, const char* msg, const char* traceback) {
    CrashState& c = Crash();
    std::lock_guard lock(c.mutex);
    // This calls UserId, which takes the Games mutex while the crash mutex is held. Code that
    // holds the Games mutex must therefore not take this one, or two threads could wait for each
    // other.
    const std::string text = ReportText(category, type, msg, traceback, c.sceneTag);
    const auto data = Runtime::DataDir();
    if (!data) {
        // Without a data folder only the type and message survive, on stderr; the trace is not
        // printed.
        std::fprintf(stderr, "vexo: crash report not saved (no data folder): %s: %s\n",
                     Str(type).c_str(), Str(msg).c_str());
        return;
    }
    const auto path = *data / "crash-reports" / ReportFileName();
    std::string error;
    if (vexo_impl::WriteDurably(path, text, &error)) {
        std::fprintf(stderr, "vexo: crash report written to %s\n", path.c_str());
    } else {
        std::fprintf(stderr, "vexo: crash report not saved: %s\n", error.c_str());
    }
}

}  // namespace

extern "C" {

VEXO_API void Vexo_QoCrash_printLog(int32_t priority, const char* text) {
    Guarded("Vexo_QoCrash_printLog", [&] {
        Record("Vexo_QoCrash_printLog", priority, text);
        std::string line =
            vexo_impl::UtcTimestamp() + "\t" + PriorityName(priority) + "\t" + vexo_impl::Arg(text);
        Runtime::Get().PostWork(
            [line = std::move(line)] { vexo_impl::AppendLocalLog("log.txt", line); });
    });
}

VEXO_API void Vexo_QoCrash_setUserSceneTag(const char* userSceneTag) {
    Guarded("Vexo_QoCrash_setUserSceneTag", [&] {
        Record("Vexo_QoCrash_setUserSceneTag", userSceneTag);
        std::lock_guard lock(Crash().mutex);
        Crash().sceneTag = Str(userSceneTag);
    });
}

VEXO_API void Vexo_QoCrash_reportException(int32_t category, const char* type, const char* msg,
                                           const char* traceback) {
    Guarded("Vexo_QoCrash_reportException", [&] {
        Record("Vexo_QoCrash_reportException", category, type, msg, traceback);
        // The file is written here and not through PostWork, because a queued task could still be
        // waiting when the process ends.
        WriteReport(category, type, msg, traceback);
    });
}

VEXO_API void Vexo_QoCrash_reportException2(int32_t category, const char* type, const char* msg,
                                            const char* traceback, int32_t quitProgram) {
    Guarded("Vexo_QoCrash_reportException2", [&] {
        Record("Vexo_QoCrash_reportException2", category, type, msg, traceback, quitProgram);
        WriteReport(category, type, msg, traceback);
    });
    // Both the caller's flag and the runtime's quitEnabled switch must be set to end the process;
    // otherwise control returns to the application.
    if (!quitProgram || !Runtime::Get().quitEnabled.load()) return;
    // The report is on the disk; the application is in a state its developers did not expect,
    // so it ends at once, without running its exit code.
    std::fprintf(stderr, "vexo: quitting after the crash report\n");
    // _Exit need not flush stdio buffers, so open output streams are flushed first. It also skips
    // static destructors, including the one with which Runtime finishes its queued work.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

}  // extern "C"
