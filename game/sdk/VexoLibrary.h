// Finds and loads the native SDK library at run time and looks its entry points up by name.
//
// The library is looked for, in order:
//   1. the file named by the environment variable DOUBLEDROP_VEXO_LIBRARY (an explicit choice:
//      when it is set, nothing else is tried);
//   2. libvexo.so beside the executable (the build tree);
//   3. ../lib/doubledrop/libvexo.so from the executable's folder (the installed layout).
// Never the current directory. Loading is retried on every call until it succeeds, so a failed
// lookup is never remembered. Before loading, the game's data folder is handed to the library in
// VEXO_DATA_DIR: the library keeps its files there and nowhere else.
//
// A game without the library plays on: the first failure logs one warning saying the SDK is
// absent, and every SDK call then does nothing and answers false, zero or empty.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace vexo {

class VexoLibrary {
public:
    static constexpr const char* kPathVariable = "DOUBLEDROP_VEXO_LIBRARY";
    static constexpr const char* kDataDirVariable = "VEXO_DATA_DIR";

    // The address of the entry point `name`, loading the library first when needed. On failure
    // null, and `error` names the library or the missing entry point. Any thread.
    static void* Resolve(const char* name, std::atomic<void*>& cache, std::string& error);

    // The files tried, in order.
    static std::vector<std::filesystem::path> Candidates();
    // The file that is loaded; empty while none is.
    static std::filesystem::path LoadedPath();
    // The calling thread's last binding error (empty after a call that worked).
    static const std::string& LastError();
    static void SetLastError(std::string error);

    // Forgets the loaded library and every cached address, so that the next call loads it
    // afresh: tests point the game at different builds and data folders.
    static void Unload();
};

}  // namespace vexo
