/*
 * Turns an engine log line into a crash report. ReportFromLog drives the path: ParseLog draws the
 * error type, message and any embedded frames out of the text, ReportName picks the name, and
 * ReportTrace cleans the trace or falls back to a captured one. FormatFrames is a separate entry
 * for frames that are already structured. Parsing and cleaning failures are caught, so a line that
 * cannot be read is still reported with its raw text. The only lasting data are the two compiled
 * patterns.
 */
#include "game/sdk/CrashLogParser.h"

// Must come before the include: it makes the generic pcre2 names mean the 8-bit functions, which
// work on plain bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cctype>
#include <memory>

namespace vexo {

const char* LogPriorityName(LogPriority priority) {
    switch (priority) {
        case LogPriority::Log:
            return "Log";
        case LogPriority::Debug:
            return "Debug";
        case LogPriority::Info:
            return "Info";
        case LogPriority::Warn:
            return "Warn";
        case LogPriority::Assert:
            return "Assert";
        case LogPriority::Error:
            return "Error";
        case LogPriority::Exception:
            return "Exception";
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return "Log";
}

namespace {

// A compiled pattern; "." matches line breaks. Compiled once, shared by every thread (PCRE2 code
// is read-only once compiled; each match has its own match data).
class Pattern {
public:
    explicit Pattern(const char* pattern) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        // PCRE2_UTF is not set, so bytes that are not valid UTF-8 are matched as they are instead
        // of raising an error. A failed compile leaves m_code null, and Match then finds nothing.
        m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                               PCRE2_DOTALL, &error, &offset, nullptr);
        m_context = pcre2_match_context_create(nullptr);
        // Long junk lines must not make a match run away: past the limit it simply fails.
        if (m_context) pcre2_set_match_limit(m_context, 1000000);
    }
    ~Pattern() {
        pcre2_match_context_free(m_context);
        pcre2_code_free(m_code);
    }
    // The object owns both handles; a copy would free them twice.
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    // The named groups of a match at the start of `text`; nothing on no match or any error.
    std::optional<std::vector<std::string>> Match(std::string_view text,
                                                  std::initializer_list<const char*> groups) const {
        if (!m_code) return std::nullopt;
        std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data*)> data(
            pcre2_match_data_create_from_pattern(m_code, nullptr), pcre2_match_data_free);
        if (!data) return std::nullopt;
        const int rc = pcre2_match(m_code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                                   0, 0, data.get(), m_context);
        // Negative covers both no match and errors, including the match limit being reached.
        if (rc <= 0) return std::nullopt;
        std::vector<std::string> values;
        for (const char* group : groups) {
            PCRE2_UCHAR* value = nullptr;
            PCRE2_SIZE length = 0;
            // PCRE2 allocates this copy of the group, so it is freed once its bytes are in
            // `values`. One group that cannot be read fails the whole match.
            if (pcre2_substring_get_byname(data.get(), reinterpret_cast<PCRE2_SPTR>(group), &value,
                                           &length) != 0) {
                return std::nullopt;
            }
            values.emplace_back(reinterpret_cast<const char*>(value), length);
            pcre2_substring_free(value);
        }
        return values;
    }

private:
    pcre2_code* m_code = nullptr;
    pcre2_match_context* m_context = nullptr;
};

// "System.IOException: disk full" gives errorType "System.IOException" and errorMessage "disk
// full". The type may hold no blank but may hold colons: "A:B: c" gives "A:B".
const Pattern& ExceptionLine() {
    static const Pattern pattern(R"(^(?<errorType>\S+):\s*(?<errorMessage>.*))");
    return pattern;
}

const Pattern& UnhandledLine() {
    static const Pattern pattern(
        R"(^Unhandled\s+Exception:\s*(?<exceptionName>\S+):\s*(?<exceptionDetail>.*))");
    return pattern;
}

bool IsBlank(char c) {
    // isspace is undefined for negative values, which bytes from 0x80 up would be where char is
    // signed.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

// Every occurrence, left to right, each replaced once (a replacement is never searched again).
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` is found at every position without moving `start`, so the loop would never
    // end.
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t pos = text.find(from); pos != std::string_view::npos;
         pos = text.find(from, start)) {
        out.append(text.substr(start, pos - start)).append(to);
        start = pos + from.size();
    }
    out.append(text.substr(start));
    return out;
}

// Works byte by byte and keeps the length, so a position found in the lowered copy is valid in the
// original text; the path cutting below relies on this.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// "Name: detail at Frame () [0x00000] in <filename unknown>:0 at Frame…": the message before
// the first " at ", and the frames after it appended to the trace.
void ReadUnhandled(std::string name, const std::string& detailGroup, ParsedLog& out) {
    // Cuts the namespace: "System.IO.IOException" becomes "IOException". A name whose only dot is
    // its first character stays whole.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot >= 1) name = name.substr(dot + 1);
    const std::string detail = Trim(detailGroup);
    const std::size_t at = detail.find(" at ");
    if (at != std::string::npos && at >= 1) {
        // "boom at A.B () [0x00000] in <filename unknown>:0 at C.D ()" gives the message "boom"
        // and the trace lines "A.B ()" and "C.D ()". Blanks left at the ends of inner lines go
        // later, in CleanStackTrace.
        out.errorMessage = detail.substr(0, at);
        std::string rest = detail.substr(at + 3);  // from the blank that ends " at "
        rest = ReplaceAll(rest, " at ", "\n");
        rest = ReplaceAll(rest, "in <filename unknown>:0", "");
        rest = ReplaceAll(rest, "[0x00000]", "");
        out.stackTrace = out.stackTrace + "\n" + Trim(rest);
    } else {
        out.errorMessage = detail;
    }
    // A Lua error carries its own traceback. This searches the whole detail again and overrides
    // the message set above: "main.lua:3: oops stack traceback: [C]: in f [string]: in g" keeps
    // what precedes "stack traceback:" and adds "[C]: in f" and "[string]: in g" as separate
    // lines.
    const std::size_t traceback = detail.find("stack traceback:");
    if (name == "LuaScriptException" && detail.find(".lua") != std::string::npos &&
        traceback != std::string::npos && traceback >= 1) {
        out.errorMessage = detail.substr(0, traceback);
        const std::string lua = Trim(ReplaceAll(
            detail.substr(traceback + std::string_view("stack traceback:").size()), " [", " \n["));
        out.stackTrace = out.stackTrace + "\n" + lua;
    }
    out.errorType = name;
}

}  // namespace

ParsedLog CrashLogParser::ParseLog(LogPriority priority, std::string_view message,
                                   std::string_view stackTrace) {
    ParsedLog out;
    // Set first, so that every way out, including an empty message or an exception, keeps the
    // caller's trace.
    out.stackTrace = std::string(stackTrace);
    if (message.empty()) return out;
    try {
        if (priority == LogPriority::Exception && message.find("Exception") != std::string::npos) {
            // Without a match the type and message stay empty, and the reason below becomes the
            // whole message.
            if (auto m = ExceptionLine().Match(message, {"errorType", "errorMessage"})) {
                out.errorType = Trim((*m)[0]);
                out.errorMessage = Trim((*m)[1]);
            }
        } else if (priority == LogPriority::Error && StartsWith(message, "Unhandled Exception:")) {
            if (auto m = UnhandledLine().Match(message, {"exceptionName", "exceptionDetail"}))
                ReadUnhandled(Trim((*m)[0]), (*m)[1], out);
        }
    } catch (...) {
        // What was found so far is reported.
    }
    out.reason = out.errorMessage.empty() ? std::string(message) : out.errorMessage;
    return out;
}

std::string CrashLogParser::DefaultName(LogPriority priority) {
    return Fill("Zarvo{0}", {LogPriorityName(priority)});
}

std::string CrashLogParser::ReportName(std::string_view name, const ParsedLog& parsed,
                                       LogPriority priority) {
    if (!name.empty()) return std::string(name);
    if (!parsed.errorType.empty()) return parsed.errorType;
    return DefaultName(priority);
}

std::optional<std::string> CrashLogParser::CleanStackTrace(std::string_view stackTrace) {
    try {
        std::string cleaned;
        std::size_t start = 0;
        // `<=` lets the last line through when no line break follows it. For "a\nb" `start` takes
        // 0 and 2, then 4 ends the loop.
        while (start <= stackTrace.size()) {
            std::size_t end = stackTrace.find('\n', start);
            if (end == std::string_view::npos) end = stackTrace.size();
            const std::string line = Trim(stackTrace.substr(start, end - start));
            start = end + 1;
            if (line.empty()) continue;
            // The prefixes are tested on the trimmed line, so indented frames are dropped too,
            // while "..ctor" counts anywhere in the line.
            if (StartsWith(line, "System.Collections.Generic.") ||
                StartsWith(line, "ShimEnumerator") || StartsWith(line, "QoCrash") ||
                line.find("..ctor") != std::string::npos) {
                continue;
            }
            const std::string lower = Lower(line);
            const std::size_t at = lower.find("(at");
            const std::size_t assets = lower.find("/assets/");
            if (at != std::string::npos && at >= 1 && assets != std::string::npos && assets >= 1) {
                // "Foo:Bar() (at C:/work/Assets/Foo.cs:12)" becomes "Foo.Bar() (at
                // /Assets/Foo.cs:12)": the colon before the line number survives because only the
                // part before "(at" is replaced.
                cleaned += Fill("{0}(at {1}",
                                {ReplaceAll(line.substr(0, at), ":", "."), line.substr(assets)});
            } else {
                cleaned += ReplaceAll(line, ":", ".");
            }
            cleaned += '\n';
        }
        return cleaned;
    } catch (...) {
        // Nothing means failure; a trace whose lines were all dropped gives an empty string
        // instead, and ReportTrace treats the two differently.
        return std::nullopt;
    }
}

std::string CrashLogParser::FormatFrames(const std::vector<engine::StackFrame>& frames) {
    std::string trace;
    for (const engine::StackFrame& f : frames) {
        trace += engine::StackTrace::FormatSignature(f);
        if (!f.file.empty() && Lower(f.file) != "unknown") {
            // Backslashes are turned first, so that the folder search also works on Windows paths:
            // "D:\proj\Assets\Foo.cs" is cut to "/Assets/Foo.cs".
            std::string path = ReplaceAll(f.file, "\\", "/");
            const std::string lower = Lower(path);
            std::size_t cut = lower.find("/assets/");
            if (cut == std::string::npos) cut = lower.find("assets/");
            if (cut != std::string::npos && cut >= 1) path = path.substr(cut);
            // Fill takes views; the temporary string from to_string lives until this statement
            // ends, which is long enough.
            trace += Fill("(at {0}:{1})", {path, std::to_string(f.line)});
        }
        trace += '\n';
    }
    return trace;
}

std::string CrashLogParser::Fill(std::string_view format,
                                 std::initializer_list<std::string_view> args) {
    std::string out;
    const std::string_view* values = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            // At most nine digits are read, so the index cannot overflow.
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])) &&
                   j - i <= 9) {
                index = index * 10 + static_cast<std::size_t>(format[j] - '0');
                ++j;
            }
            // Needs at least one digit, a closing brace and an existing argument. Otherwise the
            // brace is copied as text, so "{2}" with two arguments stays "{2}".
            if (j > i + 1 && j < format.size() && format[j] == '}' && index < args.size()) {
                out += values[index];
                // The loop's own increment then steps past the closing brace. Inserted text is not
                // searched for placeholders.
                i = j;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

std::string CrashLogParser::ReportTrace(std::string_view stackTrace,
                                        const std::function<std::string()>& capture,
                                        const std::function<void()>& warn) {
    // The trace as given decides here, before cleaning; one that cleans down to nothing is
    // returned empty and does not trigger a capture.
    if (stackTrace.empty()) {
        std::string captured = capture ? capture() : std::string();
        return captured.empty() ? std::string("Empty") : captured;
    }
    if (auto cleaned = CleanStackTrace(stackTrace)) return *cleaned;
    if (warn) warn();
    return std::string(stackTrace);
}

std::optional<CrashReport> CrashLogParser::ReportFromLog(
    LogPriority priority, std::string_view name, std::string_view message,
    std::string_view stackTrace, const std::function<std::string()>& capture) {
    const ParsedLog parsed = ParseLog(priority, message, stackTrace);
    CrashReport report;
    report.name = ReportName(name, parsed, priority);
    if (report.name.empty()) return std::nullopt;
    report.reason = parsed.reason;
    // Uses the parsed trace, not the argument: frames found in an "Unhandled Exception:" message
    // count as a trace, so `capture` is not called for them.
    report.stackTrace = ReportTrace(parsed.stackTrace, capture);
    return report;
}

}  // namespace vexo
