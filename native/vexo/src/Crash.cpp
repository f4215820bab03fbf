// Crash reports on the desktop: one readable text file a distinct error in <data>/crash-reports,
// on the disk before the call returns (and before the process ends when asked to quit). Log
// lines go to the local log.
//
// An error that repeats (a save that fails on every try) is one report a session: the same
// category, type, message and innermost frame is the same error. Its report counts the repeats;
// it is rewritten when the count reaches a power of two and once more when the session ends, so a
// burst of a million costs some twenty writes, and even a session cut short by a crash leaves at
// least half the true count on the disk. The folder keeps at most kMaxReports reports and
// kMaxReportBytes bytes of them: the reports written longest ago go first.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>

#include "Crash.h"
#include "GamesState.h"
#include "LocalFiles.h"
#include "Runtime.h"

using vexo_impl::Guarded;
using vexo_impl::LibraryFolder;
using vexo_impl::Record;
using vexo_impl::Runtime;
using vexo_impl::Str;

namespace {

constexpr std::size_t kMaxReports = 50;
constexpr std::uintmax_t kMaxReportBytes = 1024 * 1024;
// One report's share: whatever the message or the trace, a report stays readable and small.
constexpr std::size_t kMaxMessageBytes = 8 * 1024;
constexpr std::size_t kMaxTraceBytes = 24 * 1024;
// Distinct errors remembered in a session; an error forgotten since makes a new report.
constexpr std::size_t kRememberedErrors = 64;
constexpr const char* kFolder = "crash-reports";

// A distinct error of this session and its report file.
struct SessionReport {
    std::string key;
    std::string fileName;
    int32_t category = 0;
    std::string type, message, trace, sceneTag, userId;
    std::string firstTime, lastTime;
    std::uint64_t repeats = 0;         // seen again after the first time
    std::uint64_t writtenRepeats = 0;  // the count in the file on the disk
};

struct CrashState;
void EndSession(CrashState& c);

struct CrashState {
    std::mutex mutex;  // one report at a time
    std::string sceneTag;
    std::atomic<int> sequence{0};
    std::deque<SessionReport> session;  // oldest first

    // The process ends (or the library is unloaded): the last counts go to the disk.
    ~CrashState() {
        try {
            EndSession(*this);
        } catch (...) {
            // Out of memory at exit: the counts stay as the last rewrite left them.
        }
    }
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

// Names sort in the order they were made within a process (the sequence is zero-padded).
std::string ReportFileName() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    char sequence[16];
    std::snprintf(sequence, sizeof sequence, "%06d", Crash().sequence.fetch_add(1) + 1);
    return std::string("crash-") + stamp + "-" + std::to_string(::getpid()) + "-" + sequence +
           ".txt";
}

bool IsReportName(const std::string& name) {
    return name.starts_with("crash-") && name.ends_with(".txt");
}

std::string Cut(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    return std::string(vexo_impl::CutUtf8(text, limit)) + " [cut]";
}

// The innermost frame: the first line of the trace that is not blank, without its blanks and its
// "(at file:line)" part. One function's call of the same error is one place: the line a frame
// names is that of its return address, which differs between copies of a loop the compiler
// unrolled.
std::string_view TopFrame(std::string_view trace) {
    constexpr std::string_view kBlanks = " \t\r";
    while (!trace.empty()) {
        const auto end = trace.find('\n');
        std::string_view line = trace.substr(0, end);
        if (const auto first = line.find_first_not_of(kBlanks); first != std::string_view::npos) {
            line.remove_prefix(first);
            line = line.substr(0, line.find("(at "));
            return line.substr(0, line.find_last_not_of(kBlanks) + 1);
        }
        if (end == std::string_view::npos) break;
        trace.remove_prefix(end + 1);
    }
    return {};
}

std::string ErrorKey(int32_t category, std::string_view type, std::string_view message,
                     std::string_view trace) {
    std::string key = std::to_string(category);
    for (std::string_view part : {type, message, TopFrame(trace)}) {
        key += '\x1f';
        key += part;
    }
    return key;
}

std::string ReportText(const SessionReport& r) {
    std::string text = "vexo crash report\n";
    text += "time: " + r.firstTime + "\n";
    text += "category: " + std::to_string(r.category) + "\n";
    text += "type: " + r.type + "\n";
    text += "message: " + r.message + "\n";
    text += "scene tag: " + r.sceneTag + "\n";
    text += "user id: " + r.userId + "\n";
    text += "repeats: " + std::to_string(r.repeats) + "\n";
    text += "last time: " + r.lastTime + "\n";
    text += "trace:\n";
    std::string trace = r.trace;
    if (!trace.empty() && trace.back() != '\n') trace += '\n';
    return text + trace;
}

// Removes what interrupted writes left, then the oldest reports until the folder is within its
// limits. `keep` (the report just written) always stays.
void Prune(const LibraryFolder& folder, const std::string& keep) {
    std::vector<LibraryFolder::Entry> reports;
    for (auto& entry : folder.Files()) {
        if (LibraryFolder::IsTemporary(entry.name))
            folder.Remove(entry.name);
        else if (IsReportName(entry.name))
            reports.push_back(std::move(entry));
    }
    std::sort(reports.begin(), reports.end(), [](const auto& a, const auto& b) {
        if (a.modified.tv_sec != b.modified.tv_sec) return a.modified.tv_sec < b.modified.tv_sec;
        if (a.modified.tv_nsec != b.modified.tv_nsec)
            return a.modified.tv_nsec < b.modified.tv_nsec;
        return a.name < b.name;
    });
    std::uintmax_t bytes = 0;
    for (const auto& r : reports)
        bytes += r.size;
    std::size_t count = reports.size();
    for (const auto& r : reports) {
        if (count <= kMaxReports && bytes <= kMaxReportBytes) break;
        if (r.name == keep || !folder.Remove(r.name)) continue;
        --count;
        bytes -= r.size;
    }
}

// Writes the report's file as it stands now; with the state's mutex held.
void Store(SessionReport& r) {
    const auto data = Runtime::DataDir();
    if (!data) {
        std::fprintf(stderr, "vexo: crash report not saved (no data folder): %s: %s\n",
                     r.type.c_str(), r.message.c_str());
        return;
    }
    std::string error;
    const auto folder = LibraryFolder::Open(*data, kFolder, &error);
    if (!folder || !folder->WriteWhole(r.fileName, ReportText(r), &error)) {
        std::fprintf(stderr, "vexo: crash report not saved: %s\n", error.c_str());
        return;
    }
    r.writtenRepeats = r.repeats;
    Prune(*folder, r.fileName);
    if (r.repeats == 0)
        std::fprintf(stderr, "vexo: crash report written to %s\n",
                     (folder->Path() / r.fileName).c_str());
}

bool IsPowerOfTwo(std::uint64_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

void WriteReport(int32_t category, const char* type, const char* msg, const char* traceback) {
    CrashState& c = Crash();
    std::lock_guard lock(c.mutex);
    const std::string trace = Cut(Str(traceback), kMaxTraceBytes);
    const std::string key = ErrorKey(category, Str(type), Str(msg), trace);
    const std::string now = vexo_impl::UtcTimestamp();
    const auto seen = std::find_if(c.session.begin(), c.session.end(),
                                   [&](const SessionReport& r) { return r.key == key; });
    if (seen != c.session.end()) {
        seen->lastTime = now;
        if (IsPowerOfTwo(++seen->repeats)) Store(*seen);
        return;
    }
    if (c.session.size() >= kRememberedErrors) {
        SessionReport& oldest = c.session.front();
        if (oldest.repeats != oldest.writtenRepeats) Store(oldest);
        c.session.pop_front();
    }
    SessionReport r;
    r.key = key;
    r.fileName = ReportFileName();
    r.category = category;
    r.type = Cut(Str(type), kMaxMessageBytes);
    r.message = Cut(Str(msg), kMaxMessageBytes);
    r.trace = trace;
    r.sceneTag = Cut(c.sceneTag, kMaxMessageBytes);
    r.userId = vexo_impl::UserId();
    r.firstTime = r.lastTime = now;
    Store(r);
    c.session.push_back(std::move(r));
}

// Every count not yet on the disk is written, and the session's errors are forgotten.
void EndSession(CrashState& c) {
    std::lock_guard lock(c.mutex);
    for (SessionReport& r : c.session)
        if (r.repeats != r.writtenRepeats) Store(r);
    c.session.clear();
}

}  // namespace

namespace vexo_impl {

void ForgetCrashSession() {
    CrashState& c = Crash();
    std::lock_guard lock(c.mutex);
    c.session.clear();
}

}  // namespace vexo_impl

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
    if (!quitProgram || !Runtime::Get().quitEnabled.load()) return;
    // The report is on the disk; the application is in a state its developers did not expect,
    // so it ends at once, without running its exit code.
    Guarded("Vexo_QoCrash_reportException2", [] { EndSession(Crash()); });
    std::fprintf(stderr, "vexo: quitting after the crash report\n");
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

}  // extern "C"
