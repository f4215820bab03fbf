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
    // Logs the exception being handled (call it inside a catch block) at the exception level as
    // "TypeName: message", whatever object was thrown. Its trace starts with `where`, the
    // callback the exception escaped from ("Cube.Update"), followed by the frames that called
    // that callback.
    static void CaughtException(std::string_view where);

    // Listeners are called on the thread that logged, in the order they were added. A listener
    // that logs does not re-enter the listeners.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Whether entries are echoed to stderr (on by default). An exception's echo names the first
    // line of its trace, where it was caught, on the same line.
    static void SetEcho(bool echo);
};

}  // namespace engine
