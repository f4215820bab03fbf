// The current thread's stack, as frames with their function, source file and line.
//
// Frames are read with Boost.Stacktrace over libbacktrace, so names and lines come from the
// debug information of the build (RelWithDebInfo and Debug have it; a stripped build gives
// names only, or nothing). Reading the names is slow the first time on each thread: capture on
// errors, never per frame.
//
// A formatted trace has one line a frame, innermost first, in the shape log readers expect:
//
//     Cube.Merge (int, Cube&) (at /src/game/battle/Cube.cpp:120)
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct StackFrame {
    std::string function;                     // the demangled symbol, "game::Cube::Merge(int)"
    std::string typeName;                     // its declaring type's simple name, "Cube"
    std::string methodName;                   // "Merge"
    std::vector<std::string> parameterTypes;  // simple names, "int"
    std::string file;                         // empty when unknown
    int line = 0;
};

class StackTrace {
public:
    // The frames of the calling thread, innermost first, starting at the caller of Capture.
    static std::vector<StackFrame> Capture(int maxFrames = 64);

    // Fills typeName, methodName and parameterTypes from a demangled function name.
    static void ParseFunction(std::string_view demangled, StackFrame& frame);

    // "Type.Method (params) (at file:line)"; the "(at …)" part only when the file is known.
    static std::string FormatFrame(const StackFrame& frame);
    // Its first part, "Type.Method (params) " (just "Method" without a type).
    static std::string FormatSignature(const StackFrame& frame);
    // One formatted frame a line, each ending in a line break.
    static std::string Format(const std::vector<StackFrame>& frames);

    // Drops the innermost frames up to the first one that matches, and the run of matching
    // frames right after it (e.g. the logger's own frames). Nothing when none matches.
    static void DropThrough(std::vector<StackFrame>& frames,
                            const std::function<bool(const StackFrame&)>& match);
};

}  // namespace engine
