#include "engine/core/StackTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <link.h>

#define BOOST_STACKTRACE_LINK
#include <boost/stacktrace.hpp>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine {
namespace {

bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Length of the operator name ("operator()", "operator<<", "operator bool") that starts at
// s[i], or 0 when none does. Its brackets must not count as nesting.
std::size_t OperatorLength(std::string_view s, std::size_t i) {
    if (s.compare(i, 8, "operator") != 0) return 0;
    if (i > 0 && IsIdentChar(s[i - 1])) return 0;
    const std::size_t j = i + 8;
    if (j < s.size() && IsIdentChar(s[j])) return 0;
    if (s.compare(j, 2, "()") == 0 || s.compare(j, 2, "[]") == 0) return 10;
    std::size_t k = j;
    while (k < s.size() && std::strchr("<>=!+-*/%^&|~,", s[k]))
        ++k;
    if (k > j) return k - i;
    while (k < s.size() && s[k] != '(')
        ++k;
    return k - i;
}

// Calls visit(index, depth) for every character outside operator names, with the bracket depth
// before it; operator names are reported as depth-0 plain characters.
template <class F>
void Walk(std::string_view s, F&& visit) {
    int depth = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (const std::size_t op = OperatorLength(s, i)) {
            for (std::size_t k = 0; k < op; ++k)
                if (!visit(i + k, depth, false)) return;
            i += op - 1;
            continue;
        }
        const char c = s[i];
        const bool close = c == ')' || c == '>' || c == ']' || c == '}';
        if (close && depth > 0) --depth;
        if (!visit(i, depth, true)) return;
        if (c == '(' || c == '<' || c == '[' || c == '{') ++depth;
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Splits at `sep` where the nesting depth is 0.
std::vector<std::string_view> SplitTopLevel(std::string_view s, std::string_view sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    Walk(s, [&](std::size_t i, int depth, bool plain) {
        if (plain && depth == 0 && i >= start && s.compare(i, sep.size(), sep) == 0) {
            parts.push_back(s.substr(start, i - start));
            start = i + sep.size();
        }
        return true;
    });
    parts.push_back(s.substr(start));
    return parts;
}

// "basic_string<char, traits> const&" -> "basic_string const&".
std::string WithoutTemplateArguments(std::string_view s) {
    std::string out;
    int angle = 0;
    Walk(s, [&](std::size_t i, int, bool plain) {
        const char c = s[i];
        if (plain && c == '<') {
            ++angle;
        } else if (plain && c == '>' && angle > 0) {
            --angle;
        } else if (angle == 0) {
            out += c;
        }
        return true;
    });
    return out;
}

// The last "::" part that is not an anonymous namespace, without template arguments.
std::string SimpleName(std::string_view qualified) {
    const auto parts = SplitTopLevel(qualified, "::");
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        const std::string_view part = Trim(*it);
        if (part == "(anonymous namespace)" || part.empty()) continue;
        return WithoutTemplateArguments(part);
    }
    return std::string(Trim(qualified));
}

// Libraries shipped stripped (the C++ runtime) still export their public functions: the
// dynamic symbol that really contains the address, demangled, or nothing.
std::string ExportedName(const void* address) {
    Dl_info info{};
    void* extra = nullptr;
    if (!::dladdr1(address, &info, &extra, RTLD_DL_SYMENT) || !info.dli_sname || !extra) return {};
    const auto* symbol = static_cast<const ElfW(Sym)*>(extra);
    const auto start = reinterpret_cast<std::uintptr_t>(info.dli_saddr);
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    if (at < start || at >= start + symbol->st_size) return {};
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : info.dli_sname;
}

}  // namespace

void StackTrace::ParseFunction(std::string_view demangled, StackFrame& frame) {
    frame.typeName.clear();
    frame.methodName.clear();
    frame.parameterTypes.clear();
    const std::string_view s = Trim(demangled);
    if (s.empty()) {
        frame.methodName = "<unknown>";
        return;
    }
    // The parameter list is the last top-level "( … )" that is not a scope of its own, such as
    // "(anonymous namespace)::".
    std::size_t open = std::string_view::npos, paramsOpen = std::string_view::npos,
                paramsClose = std::string_view::npos;
    Walk(s, [&](std::size_t i, int depth, bool plain) {
        if (!plain) return true;
        if (s[i] == '(' && depth == 0) open = i;
        if (s[i] == ')' && depth == 0 && open != std::string_view::npos) {
            if (s.compare(i + 1, 2, "::") != 0) {
                paramsOpen = open;
                paramsClose = i;
            }
            open = std::string_view::npos;
        }
        return true;
    });
    std::string_view name = paramsOpen == std::string_view::npos ? s : s.substr(0, paramsOpen);
    if (paramsOpen != std::string_view::npos) {
        const std::string_view params = s.substr(paramsOpen + 1, paramsClose - paramsOpen - 1);
        if (!Trim(params).empty() && Trim(params) != "void") {
            for (std::string_view p : SplitTopLevel(params, ","))
                frame.parameterTypes.push_back(SimpleName(Trim(p)));
        }
    }
    // A leading return type (template functions carry one) ends at the last top-level blank.
    std::size_t lastBlank = std::string_view::npos;
    Walk(name, [&](std::size_t i, int depth, bool plain) {
        // "operator< <char>" has a blank before its template arguments: not a separator.
        const bool beforeArguments = i + 1 < name.size() && name[i + 1] == '<';
        if (plain && depth == 0 && name[i] == ' ' && !beforeArguments) lastBlank = i;
        return true;
    });
    if (lastBlank != std::string_view::npos) name = name.substr(lastBlank + 1);

    const auto parts = SplitTopLevel(name, "::");
    frame.methodName = std::string(Trim(WithoutTemplateArguments(Trim(parts.back()))));
    for (std::size_t i = parts.size() - 1; i-- > 0;) {
        const std::string_view part = Trim(parts[i]);
        if (part == "(anonymous namespace)" || part.empty()) continue;
        frame.typeName = std::string(Trim(WithoutTemplateArguments(part)));
        break;
    }
}

std::vector<StackFrame> StackTrace::Capture(int maxFrames) {
    std::vector<StackFrame> frames;
    // Skip this function's own frame.
    const boost::stacktrace::stacktrace trace(1, static_cast<std::size_t>(maxFrames));
    frames.reserve(trace.size());
    for (const boost::stacktrace::frame& f : trace) {
        StackFrame frame;
        frame.function = f.name();
        // A return address may lie just past its function (after a call that never returns):
        // look up the byte before it.
        if (frame.function.empty())
            frame.function = ExportedName(static_cast<const char*>(f.address()) - 1);
        frame.file = f.source_file();
        frame.line = static_cast<int>(f.source_line());
        ParseFunction(frame.function, frame);
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::string StackTrace::FormatSignature(const StackFrame& frame) {
    std::string line =
        frame.typeName.empty() ? frame.methodName : frame.typeName + "." + frame.methodName;
    if (frame.parameterTypes.empty()) return line + " () ";
    line += " (";
    for (std::size_t i = 0; i < frame.parameterTypes.size(); ++i) {
        if (i > 0) line += ", ";
        line += frame.parameterTypes[i];
    }
    return line + ") ";
}

std::string StackTrace::FormatFrame(const StackFrame& frame) {
    std::string line = FormatSignature(frame);
    if (!frame.file.empty()) line += "(at " + frame.file + ":" + std::to_string(frame.line) + ")";
    return line;
}

std::string StackTrace::Format(const std::vector<StackFrame>& frames) {
    std::string text;
    for (const StackFrame& f : frames) {
        text += FormatFrame(f);
        text += '\n';
    }
    return text;
}

void StackTrace::DropThrough(std::vector<StackFrame>& frames,
                             const std::function<bool(const StackFrame&)>& match) {
    std::size_t i = 0;
    while (i < frames.size() && !match(frames[i]))
        ++i;
    if (i == frames.size()) return;
    while (i < frames.size() && match(frames[i]))
        ++i;
    frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace engine
