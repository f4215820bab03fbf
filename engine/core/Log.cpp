/*
 * Sends each entry to stderr and then to the registered listeners. The level functions and
 * CaughtException all end in Write, which echoes under the lock but calls listeners outside it.
 * The listeners, the next id and the echo switch are shared by all threads behind one mutex, while
 * a counter for each thread stops a listener's own logging from coming back to it.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <exception>
#include <mutex>
#include <vector>

#include "engine/core/ExceptionInfo.h"
#include "engine/core/StackTrace.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

// Above zero while this thread is calling listeners. Being per thread, it does not hold back
// entries logged by other threads meanwhile.
thread_local int t_dispatchDepth = 0;

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Info:
            return "INFO";
        case LogType::Warning:
            return "WARNING";
        case LogType::Error:
            return "ERROR";
        case LogType::Exception:
            return "EXCEPTION";
    }
    return "INFO";
}

std::string FirstLine(std::string_view text) {
    std::string_view line = text.substr(0, text.find('\n'));
    // Drops the space that CaughtException leaves before the line break, so "Cube.Update () " is
    // echoed as "[in Cube.Update ()]".
    while (!line.empty() && line.back() == ' ')
        line.remove_suffix(1);
    return std::string(line);
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogType::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogType::Error, message);
}
void Log::Exception(std::string_view message, std::string_view stackTrace) {
    Write(LogType::Exception, message, stackTrace);
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogState& s = State();
    // A copy taken under the lock and called after its release. The mutex is not recursive, so a
    // listener that logs, adds or removes listeners would otherwise deadlock. A listener removed
    // during dispatch can still receive the current entry.
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.echo) {
            const std::string where = type == LogType::Exception ? FirstLine(stackTrace) : "";
            if (where.empty()) {
                // A string_view need not end in a null character, so the length is passed along
                // with the data.
                std::fprintf(stderr, "%s: %.*s\n", Prefix(type), static_cast<int>(message.size()),
                             message.data());
            } else {
                std::fprintf(stderr, "%s: %.*s [in %s]\n", Prefix(type),
                             static_cast<int>(message.size()), message.data(), where.c_str());
            }
        }
        // An entry logged by a listener has been echoed by now; it only goes no further.
        if (t_dispatchDepth > 0) return;
        listeners.reserve(s.listeners.size());
        for (auto& [id, l] : s.listeners)
            listeners.push_back(l);
    }
    const std::string text(message);
    const std::string trace(stackTrace);
    ++t_dispatchDepth;
    for (auto& l : listeners) {
        try {
            l(text, trace, type);
        } catch (...) {
            // A listener must never take the logger down with it.
        }
    }
    --t_dispatchDepth;
}

void Log::CaughtException(std::string_view where) {
    const ExceptionInfo info = ExceptionInfo::Of(std::current_exception());
    std::vector<StackFrame> frames = StackTrace::Capture();
    // The frames of this function are no part of the story.
    StackTrace::DropThrough(frames, [](const StackFrame& f) {
        return f.function.starts_with("engine::Log::CaughtException");
    });
    std::string trace;
    if (!where.empty()) trace = std::string(where) + " () \n";
    trace += StackTrace::Format(frames);
    const std::string message = info.isStdException ? info.message : "(no message)";
    Write(LogType::Exception, info.typeName + ": " + message, trace);
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not reused after a removal, so removing a stale or unknown id does
    // nothing.
    const int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& p) { return p.first == id; });
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
