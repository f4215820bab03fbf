// The engine log: one line an entry on stderr, prefixed by its level, and an event that every
// entry is raised on (the crash reporter and tests listen to it).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Info = 0, Warning = 1, Error = 2, Exception = 3 };

class Log {
public:
    using Listener =
        std::function<void(const std::string& message, const std::string& stackTrace, LogType)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // An exception that was caught: its text and, where known, where it came from.
    static void Exception(std::string_view message, std::string_view stackTrace = {});
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // Listeners are called on the thread that logged, in the order they were added. A listener
    // that logs does not re-enter the listeners.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Whether entries are echoed to stderr (on by default).
    static void SetEcho(bool echo);
};

}  // namespace engine
