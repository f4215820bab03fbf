// What every fuzz target of the game has in common. A target is one file that defines
// LLVMFuzzerTestOneInput, calls a reader's pure parse entry point on the bytes, and checks what
// must hold of any input (no crash, no sanitizer report, and its own oracle, e.g. that what was
// read writes back and reads again to the same). The same file builds twice:
//  - with clang and libFuzzer (the fuzz configuration, `make fuzz`), to search for new inputs;
//  - with the normal compiler beside ReplayCorpus.cpp, as a CTest test that feeds every input of
//    tests/fuzz/corpus/<target>/ to it, so `make test` replays every seed and every finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// An oracle that does not hold: a finding, whichever way the target runs.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz oracle failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
