#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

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
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.echo) {
            std::fprintf(stderr, "%s: %.*s\n", Prefix(type), static_cast<int>(message.size()),
                         message.data());
        }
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

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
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
