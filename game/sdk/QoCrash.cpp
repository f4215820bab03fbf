#include "game/sdk/QoCrash.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/ExceptionInfo.h"
#include "engine/core/StackTrace.h"
#include "game/sdk/CrashLogParser.h"
#include "game/sdk/EntryPoint.h"
#include "game/sdk/QoCrash_c.h"

namespace vexo {
namespace {

bool IsReporterFrame(const engine::StackFrame& f) {
    return f.function.starts_with("vexo::QoCrash::");
}

bool IsLoggerFrame(const engine::StackFrame& f) {
    return f.function.starts_with("engine::Log::");
}

// The runtime's throw (and a sanitizer's wrapper around it).
bool IsThrowFrame(const engine::StackFrame& f) {
    return f.function.find("__cxa_throw") != std::string::npos ||
           f.function.find("__cxa_rethrow") != std::string::npos ||
           f.function.starts_with("std::rethrow_exception");
}

bool IsTerminateFrame(const engine::StackFrame& f) {
    return f.function.find("terminate") != std::string::npos;
}

// The frames of the exception being handled by the terminate handler. An exception that found
// no handler at all terminates before any unwinding, so the stack still goes through the throw:
// the frames beyond it are the exception's own. Otherwise (a noexcept barrier unwound part of it)
// what is left below the terminate machinery is the best there is.
std::vector<engine::StackFrame> ExceptionFrames() {
    std::vector<engine::StackFrame> frames = engine::StackTrace::Capture();
    if (std::any_of(frames.begin(), frames.end(), IsThrowFrame)) {
        engine::StackTrace::DropThrough(frames, IsThrowFrame);
    } else {
        engine::StackTrace::DropThrough(frames, IsReporterFrame);
        engine::StackTrace::DropThrough(frames, IsTerminateFrame);
    }
    return frames;
}

}  // namespace

void QoCrash::init() {
    if (isInitialized()) return;
    try {
        registerEngineExceptionHandler();
        _isInitialized.store(true);
    } catch (...) {
        // The reporter stays off; the game goes on.
    }
}

void QoCrash::registerEngineExceptionHandler() {
    s_logListener = engine::Log::AddListener(&QoCrash::onEngineLogCallbackHandler);
    s_previousTerminate = std::set_terminate(&QoCrash::onTerminate);
}

void QoCrash::unregisterEngineExceptionHandler() {
    try {
        if (s_logListener) engine::Log::RemoveListener(s_logListener);
        s_logListener = 0;
        if (std::get_terminate() == &QoCrash::onTerminate) std::set_terminate(s_previousTerminate);
        s_previousTerminate = nullptr;
    } catch (...) {
    }
}

void QoCrash::ResetForTests() {
    unregisterEngineExceptionHandler();
    _isInitialized.store(false);
    _uncaughtAutoReportOnce.store(false);
    _autoQuitApplicationAfterReport.store(false);
}

void QoCrash::printLog(LogPriority priority, std::string_view format,
                       std::initializer_list<std::string_view> args) {
    if (format.empty()) return;
    const std::string text = CrashLogParser::Fill(format, args);
    QoCrash_c::Vexo_QoCrash_printLog(static_cast<int32_t>(priority), text.c_str());
}

void QoCrash::setUserSceneTag(std::string_view userSceneTag) {
    QoCrash_c::Vexo_QoCrash_setUserSceneTag(CString(userSceneTag));
}

void QoCrash::reportException(std::string_view type, std::string_view msg,
                              std::string_view traceback) {
    QoCrash_c::Vexo_QoCrash_reportException(TYPE_ENGINE_CRASH, CString(type), CString(msg),
                                            CString(traceback));
}

void QoCrash::onEngineLogCallbackHandler(const std::string& condition,
                                         const std::string& stackTrace, engine::LogType type) {
    if (!isInitialized()) return;
    // The library's own log lines, should they ever come back through the engine's log.
    if (condition.find("[QoCrash] <Log>") != std::string::npos) return;
    if (_uncaughtAutoReportOnce.load()) return;
    LogPriority priority;
    switch (type) {
        case engine::LogType::Error:
            priority = LogPriority::Error;
            break;
        case engine::LogType::Warning:
            priority = LogPriority::Warn;
            break;
        case engine::LogType::Info:
            priority = LogPriority::Debug;
            break;
        case engine::LogType::Exception:
            priority = LogPriority::Exception;
            break;
        default:
            return;
    }
    handleException(priority, {}, condition, stackTrace, true);
}

void QoCrash::onTerminate() noexcept {
    // A second terminate while reporting (the report itself failed hard) goes straight on.
    static std::atomic<bool> reporting{false};
    if (!reporting.exchange(true)) {
        try {
            onUncaughtExceptionHandler();
        } catch (...) {
        }
    }
    if (s_previousTerminate && s_previousTerminate != &QoCrash::onTerminate) s_previousTerminate();
    std::abort();
}

void QoCrash::onUncaughtExceptionHandler() {
    const std::exception_ptr exception = std::current_exception();
    if (!exception) return;
    // Every thrown object is reported, whatever its type.
    if (isInitialized() && !_uncaughtAutoReportOnce.load()) handleException(exception, {}, true);
}

void QoCrash::handleException(LogPriority logPriority, std::string_view name,
                              std::string_view message, std::string_view stackTrace,
                              bool uncaught) {
    if (logPriority == LogPriority::Log || !isInitialized()) return;
    if (uncaught && static_cast<int32_t>(logPriority) < static_cast<int32_t>(_autoReportLogLevel))
        return;
    const ParsedLog parsed = CrashLogParser::ParseLog(logPriority, message, stackTrace);
    reportException(uncaught, CrashLogParser::ReportName(name, parsed, logPriority), parsed.reason,
                    parsed.stackTrace);
}

void QoCrash::handleException(const std::exception_ptr& e, std::string_view message,
                              bool uncaught) {
    if (!e || !isInitialized()) return;
    const engine::ExceptionInfo info = engine::ExceptionInfo::Of(e);
    const std::string reason =
        message.empty() ? info.message
                        : CrashLogParser::Fill("{0}{1}***{2}", {info.message, "\n", message});
    const std::string trace = CrashLogParser::FormatFrames(ExceptionFrames());
    reportException(uncaught, info.simpleTypeName, reason, trace);
}

std::string QoCrash::captureStackTrace() {
    std::vector<engine::StackFrame> frames = engine::StackTrace::Capture();
    // Everything up to the outermost frame of the reporter or the logger is the reporting
    // itself; the caller that logged comes next.
    const auto own = std::find_if(frames.rbegin(), frames.rend(), [](const auto& f) {
        return IsReporterFrame(f) || IsLoggerFrame(f);
    });
    frames.erase(frames.begin(), own.base());
    return CrashLogParser::FormatFrames(frames);
}

void QoCrash::reportException(bool uncaught, std::string_view name, std::string_view reason,
                              std::string_view stackTrace) {
    if (name.empty()) return;
    const std::string trace = CrashLogParser::ReportTrace(
        stackTrace, &QoCrash::captureStackTrace,
        [] { printLog(LogPriority::Warn, "{0}", {"Error to parse the stack trace"}); });
    printLog(LogPriority::Error, "ReportException: {0} {1}\n*********\n{2}\n*********",
             {name, reason, trace});
    const bool quit = uncaught && autoQuitApplicationAfterReport();
    _uncaughtAutoReportOnce.store(quit);
    QoCrash_c::Vexo_QoCrash_reportException2(TYPE_ENGINE_CRASH, CString(name), CString(reason),
                                             CString(trace), quit ? 1 : 0);
}

}  // namespace vexo
