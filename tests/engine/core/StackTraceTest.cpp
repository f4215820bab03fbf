// Stack traces: demangled names split into type, method and parameters, frames captured from the
// running program, and the logger's own frames dropped.
#include "engine/core/StackTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::StackFrame;
using engine::StackTrace;

// One demangled name with the parts ParseFunction should find in it.
struct NameCase {
    const char* demangled;
    std::string type;
    std::string method;
    std::vector<std::string> params;
};

TEST(StackTrace, DemangledNamesSplitIntoTypeMethodAndParameters) {
    // The qualifier just before the method becomes the type, even when it is a namespace, as "std"
    // is in two cases. Return types, template arguments and a trailing const are dropped.
    // Parameters lose their qualifiers but keep const, & and *: "game::Cube&" becomes "Cube&".
    // Commas inside angle brackets or nested parentheses do not split parameters, and an empty
    // name gives the method "<unknown>".
    const std::vector<NameCase> cases = {
        {"game::Cube::Merge(int, game::Cube&)", "Cube", "Merge", {"int", "Cube&"}},
        {"main", "", "main", {}},
        {"(anonymous namespace)::Helper::Run() const", "Helper", "Run", {}},
        {"void std::__invoke_impl<void, Foo&>(std::__invoke_other, Foo&)",
         "std",
         "__invoke_impl",
         {"__invoke_other", "Foo&"}},
        {"game::X::Update()::{lambda()#1}::operator()() const", "{lambda()#1}", "operator()", {}},
        {"engine::Ref<game::Cube>::operator->() const", "Ref", "operator->", {}},
        {"std::vector<int, std::allocator<int> >::push_back(int const&)",
         "vector",
         "push_back",
         {"int const&"}},
        {"Load(std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > "
         "const&, void (*)(int))",
         "",
         "Load",
         {"basic_string const&", "void (*)(int)"}},
        {"bool std::operator< <char>(std::string const&, char const*)",
         "std",
         "operator<",
         {"string const&", "char const*"}},
        {"", "", "<unknown>", {}},
    };
    for (const NameCase& c : cases) {
        // A new frame per case, so no parameters can carry over from the case before.
        StackFrame f;
        StackTrace::ParseFunction(c.demangled, f);
        EXPECT_EQ(f.typeName, c.type) << c.demangled;
        EXPECT_EQ(f.methodName, c.method) << c.demangled;
        EXPECT_EQ(f.parameterTypes, c.params) << c.demangled;
    }
}

}  // namespace

// Outside the anonymous namespace and never inlined, so that its symbol reads plainly.
[[gnu::noinline]] std::vector<StackFrame> CaptureFromHere(int depth) {
    // Recurses until depth is 0 and captures there, so a call with depth n puts n + 1 frames of
    // this function on the stack.
    std::vector<StackFrame> frames = depth > 0 ? CaptureFromHere(depth - 1) : StackTrace::Capture();
    asm volatile("" ::: "memory");  // work after the call: it cannot become a jump or a loop
    return frames;
}

namespace {

TEST(StackTrace, CaptureSeesTheCallersInOrder) {
    const auto frames = CaptureFromHere(2);
    // Depth 2 leaves three frames (depths 0, 1 and 2), innermost first. The assertion also guards
    // the indexing below.
    ASSERT_GE(frames.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frames[static_cast<std::size_t>(i)].methodName, "CaptureFromHere") << i;
        EXPECT_EQ(frames[static_cast<std::size_t>(i)].parameterTypes,
                  std::vector<std::string>{"int"});
    }
    // With debug information (every build type but a plain Release has it) the place is known.
    if (!frames[0].file.empty()) {
        EXPECT_NE(frames[0].file.find("StackTraceTest.cpp"), std::string::npos);
        EXPECT_GT(frames[0].line, 0);
        EXPECT_NE(StackTrace::FormatFrame(frames[0]).find("CaptureFromHere (int) (at "),
                  std::string::npos);
    }
}

TEST(StackTrace, DropThroughRemovesTheFirstRunOfMatchesAndWhatCameBefore) {
    // Fills in only the function name, the one field that the predicate below reads.
    auto named = [](std::vector<std::string> names) {
        std::vector<StackFrame> frames;
        for (auto& n : names) {
            StackFrame f;
            f.function = n;
            frames.push_back(f);
        }
        return frames;
    };
    auto logger = [](const StackFrame& f) { return f.function.starts_with("engine::Log::"); };
    auto frames = named({"capture", "engine::Log::Write", "engine::Log::Error", "game::Caller",
                         "engine::Log::Write", "main"});
    // The first run of matches is at indexes 1 and 2, so 0 to 2 go, "capture" included. The second
    // "engine::Log::Write" comes after the caller and stays, which leaves three of the six frames.
    StackTrace::DropThrough(frames, logger);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].function, "game::Caller");
    auto none = named({"a", "b"});
    // With no match there is no run to cut at, and the list must stay whole.
    StackTrace::DropThrough(none, logger);
    EXPECT_EQ(none.size(), 2u);
}

}  // namespace
