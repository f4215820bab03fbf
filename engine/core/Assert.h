// Cheap checks that stay on in optimised builds: they guard engine invariants, not game input.
#pragma once

#include <cstdio>
#include <cstdlib>

#define ENGINE_ASSERT(cond, msg)                                                              \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "ASSERT: %s (%s:%d): %s\n", #cond, __FILE__, __LINE__, msg); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (false)
