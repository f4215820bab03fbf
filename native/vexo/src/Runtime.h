// The library's machinery: its own thread, the queue of work for the application thread, the
// data folder, the journal of calls for tests, and the guard around every entry point.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "vexo/vexo.h"

namespace vexo_impl {

using Task = std::function<void()>;

class Runtime {
public:
    static Runtime& Get();
    ~Runtime();

    // Runs `task` on the library's thread, after everything posted before it.
    void PostWork(Task task);
    // Queues `task` for the application thread and asks for it through the request function.
    void PostApp(Task task);
    // Runs the application-thread work queued so far, in order (called on that thread).
    void DispatchApp();
    void SetRequestFunc(Vexo_RequestAppThreadFunc func);
    // Returns once the library thread has run everything posted before this call.
    void Flush();

    // The folder the library keeps its files in: VEXO_DATA_DIR when it names an absolute path.
    // Never the current directory.
    static std::optional<std::filesystem::path> DataDir();

    std::atomic<bool> automaticAnswers{true};
    std::atomic<bool> quitEnabled{true};

private:
    Runtime() = default;
    void EnsureThread();  // with m_workMutex held
    void WorkLoop();
    void Request();

    std::mutex m_workMutex;
    std::condition_variable m_workCv;
    std::deque<Task> m_work;
    std::thread m_thread;
    bool m_stop = false;

    std::mutex m_appMutex;
    std::vector<Task> m_app;
    std::atomic<Vexo_RequestAppThreadFunc> m_request{nullptr};
};

// The calls the library received, for tests; records nothing until switched on.
class Journal {
public:
    static void SetEnabled(bool on);
    static bool Enabled();
    static void Add(std::string line);
    // The whole journal as text, one line a call; emptied when it is at most `room` bytes long.
    static std::string TakeIfFits(std::size_t room);
    static void Clear();
};

// Arguments as the journal and the local logs write them.
std::string Arg(const char* s);
std::string Arg(int32_t v);
std::string Arg(double v);
std::string Arg(float v);

template <class... Args>
void Record(const char* name, const Args&... args) {
    if (!Journal::Enabled()) return;
    std::string line = name;
    ((line += '\t', line += Arg(args)), ...);
    Journal::Add(std::move(line));
}

// A string argument, copied; an absent one is empty.
inline std::string Str(const char* s) {
    return s ? std::string(s) : std::string();
}

// Writes `text` into the caller's buffer, cut at a character boundary so that it stays valid
// UTF-8 and always NUL-terminated. Nothing for a missing buffer or a size below 1.
void CopyOut(std::string_view text, char* buffer, int32_t size);

// Nothing may leave an entry point: a failure inside the library is one line on stderr.
void ReportInternalError(const char* where, const char* what);

template <class F>
void Guarded(const char* where, F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        ReportInternalError(where, e.what());
    } catch (...) {
        ReportInternalError(where, "unknown error");
    }
}

template <class R, class F>
R Guarded(const char* where, R fallback, F&& f) noexcept {
    try {
        return f();
    } catch (const std::exception& e) {
        ReportInternalError(where, e.what());
    } catch (...) {
        ReportInternalError(where, "unknown error");
    }
    return fallback;
}

}  // namespace vexo_impl
