// The crash reporter's text rules, free of any state, so that they can be tested as tables and
// fuzzed: what a log line says about the error it reports, the default names, the cleaning of
// stack traces and the shape of exception frames.
//
// Patterns are PCRE2 with named groups, "." matching line breaks. The texts they read are
// whatever the engine logged: any bytes, not necessarily valid UTF-8.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/StackTrace.h"
#include "game/sdk/LogPriority.h"

namespace vexo {

struct ParsedLog {
    std::string errorType;     // empty when none was found
    std::string errorMessage;  // empty when none was found
    std::string reason;        // the error message, else the whole message
    std::string stackTrace;    // the stack trace, with what the message carried appended
};

struct CrashReport {
    std::string name;
    std::string reason;
    std::string stackTrace;
};

class CrashLogParser {
public:
    // Reads a log line of the given priority: an exception line "Type: message", or an error
    // line "Unhandled Exception: Name: detail at Frame at Frame…".
    static ParsedLog ParseLog(LogPriority priority, std::string_view message,
                              std::string_view stackTrace);

    // "Zarvo" followed by the priority's name.
    static std::string DefaultName(LogPriority priority);
    // The name a log line is reported under: the one given, else the error type found, else the
    // default name.
    static std::string ReportName(std::string_view name, const ParsedLog& parsed,
                                  LogPriority priority);

    // One trimmed line a frame: the collection and reporter frames and constructors dropped,
    // ":" turned into "." except in the part from "/assets/" on. Nothing when it fails.
    static std::optional<std::string> CleanStackTrace(std::string_view stackTrace);

    // Exception frames in the reporter's shape: "Type.Method (int, float) (at path:line)", with
    // a path cut to start at its "/assets/" (or "assets/") folder.
    static std::string FormatFrames(const std::vector<engine::StackFrame>& frames);

    // Replaces "{0}", "{1}", … by the arguments; anything else is kept as it is.
    static std::string Fill(std::string_view format, std::initializer_list<std::string_view> args);

    // The whole report of a log line, as the reporter would send it: the name (from the line or
    // the default), the reason, and the cleaned trace; a missing trace is taken from `capture`
    // (not cleaned), or "Empty". Nothing when there is no name to report under.
    static std::optional<CrashReport> ReportFromLog(LogPriority priority, std::string_view name,
                                                    std::string_view message,
                                                    std::string_view stackTrace,
                                                    const std::function<std::string()>& capture);

    // The report tail's trace rule alone: the trace cleaned, or captured, or "Empty". `warn` hears
    // a cleaning failure.
    static std::string ReportTrace(std::string_view stackTrace,
                                   const std::function<std::string()>& capture,
                                   const std::function<void()>& warn = {});
};

}  // namespace vexo
