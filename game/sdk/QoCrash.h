// Turns the game's errors into crash reports for the native library.
//
// Once started it hears two sources: the engine's log (error and exception lines are reported;
// plain lines, warnings and assertions never are) and exceptions that nothing caught (a
// terminate handler that looks at the current exception, whatever object was thrown, then hands
// over to the handler that was installed before it). It parses names, messages and traces out of
// log text (CrashLogParser), writes a summary line to the library's log and reports. With
// auto-quit on, the first automatic report asks the library to end the process and every later
// one is silenced.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/sdk/LogPriority.h"

namespace vexo {

class QoCrash {
public:
    static constexpr int32_t TYPE_ENGINE_CRASH = 4;

    // Installs both listeners (once; a second call changes nothing).
    static void init();
    static bool isInitialized() { return _isInitialized.load(); }
    static bool autoQuitApplicationAfterReport() { return _autoQuitApplicationAfterReport.load(); }
    static void setAutoQuitApplicationAfterReport(bool quit) {
        _autoQuitApplicationAfterReport.store(quit);
    }

    // Fills "{0}", "{1}", … with the arguments and hands the text to the library's log; an empty
    // format does nothing.
    static void printLog(LogPriority priority, std::string_view format,
                         std::initializer_list<std::string_view> args = {});
    static void setUserSceneTag(std::string_view userSceneTag);
    // A report sent as it is, without filtering.
    static void reportException(std::string_view type, std::string_view msg,
                                std::string_view traceback);

    // Listeners removed and every flag back to its start value.
    static void ResetForTests();

private:
    static void registerEngineExceptionHandler();
    static void unregisterEngineExceptionHandler();
    static void onEngineLogCallbackHandler(const std::string& condition,
                                           const std::string& stackTrace, engine::LogType type);
    [[noreturn]] static void onTerminate() noexcept;
    static void onUncaughtExceptionHandler();
    static void handleException(LogPriority logPriority, std::string_view name,
                                std::string_view message, std::string_view stackTrace,
                                bool uncaught);
    static void handleException(const std::exception_ptr& e, std::string_view message,
                                bool uncaught);
    static void reportException(bool uncaught, std::string_view name, std::string_view reason,
                                std::string_view stackTrace);
    // The current stack, without the reporter's and the logger's own frames.
    static std::string captureStackTrace();

    // Read from any thread that logs or dies: atomic.
    static inline std::atomic<bool> _isInitialized{false};
    static inline std::atomic<bool> _uncaughtAutoReportOnce{false};
    static inline std::atomic<bool> _autoQuitApplicationAfterReport{false};
    static constexpr LogPriority _autoReportLogLevel = LogPriority::Error;

    static inline int s_logListener = 0;
    static inline std::terminate_handler s_previousTerminate = nullptr;
};

}  // namespace vexo
