// A log entry as the crash reporter hears it: the first byte picks the priority ('0' Log to
// '6' Exception), the rest is the message, then a NUL and the stack trace the engine sent with it.
// Whatever the bytes, a report has a name without blanks that is the default one or a piece of
// the message, its reason is a piece of the message, only error and exception lines are parsed,
// and the cleaned trace keeps only trimmed lines whose colons all lie in an assets path.
#include <string>
#include <string_view>

#include "game/sdk/CrashLogParser.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

void CheckCleanedLine(std::string_view line) {
    if (line.empty()) fuzz::Fail("an empty line kept in a cleaned trace");
    if (IsBlank(line.front()) || IsBlank(line.back())) fuzz::Fail("a cleaned line is not trimmed");
    if (line.starts_with("QoCrash") || line.starts_with("ShimEnumerator"))
        fuzz::Fail("a dropped frame kept in a cleaned trace");
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    const std::string lower = Lower(line);
    const std::size_t at = lower.find("(at ");
    const std::size_t assets = lower.find("/assets/", at == std::string::npos ? 0 : at);
    if (at == std::string::npos || assets == std::string::npos || assets > colon)
        fuzz::Fail("a colon outside the assets path of a cleaned line");
}

void CheckCleanedTrace(std::string_view trace) {
    if (trace.empty()) return;
    if (trace.back() != '\n') fuzz::Fail("a cleaned trace does not end its last line");
    std::size_t start = 0;
    while (start < trace.size()) {
        const std::size_t end = trace.find('\n', start);
        CheckCleanedLine(trace.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto priority = static_cast<vexo::LogPriority>((data[0] % 7 + 1) % 7);  // '0' is Log
    const std::string_view rest = fuzz::Text(data + 1, size - 1);
    const std::size_t nul = rest.find('\0');
    const std::string_view message = rest.substr(0, nul);
    const std::string_view stackTrace =
        nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);

    const auto report = vexo::CrashLogParser::ReportFromLog(priority, "", message, stackTrace, {});
    if (!report) fuzz::Fail("a log entry without a name to report under");
    if (report->name.empty()) fuzz::Fail("an empty report name");
    for (char c : report->name)
        if (IsBlank(c)) fuzz::Fail("a blank in a report name");
    if (message.find(report->reason) == std::string_view::npos)
        fuzz::Fail("a reason that is no piece of the message");
    const bool defaultName = report->name == vexo::CrashLogParser::DefaultName(priority);
    if (!defaultName && message.find(report->name) == std::string_view::npos)
        fuzz::Fail("a report name that is neither the default nor a piece of the message");
    if (priority != vexo::LogPriority::Error && priority != vexo::LogPriority::Exception &&
        (!defaultName || report->reason != message))
        fuzz::Fail("a line of a priority that is never parsed was parsed");
    // The frames the parser took from the message are cleaned with the rest of the trace.
    if (report->stackTrace != "Empty") CheckCleanedTrace(report->stackTrace);
    return 0;
}
