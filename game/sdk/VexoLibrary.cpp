#include "game/sdk/VexoLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/sdk/LibraryFileCheck.h"
#include "game/sdk/QoUtils.h"

namespace vexo {
namespace {

struct LoaderState {
    std::mutex mutex;
    void* handle = nullptr;
    std::filesystem::path path;
    std::vector<std::atomic<void*>*> caches;  // filled caches, emptied by Unload
    bool absenceLogged = false;
    std::set<std::string> missingLogged;
};

LoaderState& State() {
    static LoaderState state;
    return state;
}

thread_local std::string t_lastError;

std::string FileName() {
    return std::string("lib") + QoUtils::VEXO_LIB + ".so";
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

// The library keeps its files in the game's data folder, which it reads from the environment
// when it needs it; the value is set here, on the loading thread, before the library exists.
void PassDataDirectory() {
    const std::string data = engine::Application::PersistentDataPath();
    if (data.empty()) return;
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(data, ec);
    if (!ec) ::setenv(VexoLibrary::kDataDirVariable, absolute.c_str(), 1);
}

// Loads the library; the error names the files tried when none loads. With the lock held.
bool Load(LoaderState& s, std::string& error) {
    PassDataDirectory();
    std::string tried;
    for (const auto& candidate : VexoLibrary::Candidates()) {
        // The dynamic loader would die of a file cut short instead of refusing it. The loader then
        // opens the same path: a library replaced in between by a rename (an update) is a whole
        // file either way.
        if (std::string defect = LibraryFileCheck::Defect(candidate); !defect.empty()) {
            if (!tried.empty()) tried += "; ";
            tried += defect;
            continue;
        }
        if (void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            s.handle = handle;
            s.path = candidate;
            return true;
        }
        const char* why = ::dlerror();
        if (!tried.empty()) tried += "; ";
        tried += why ? why : candidate.string() + ": cannot be loaded";
    }
    error = "vexo: the native library " + FileName() + " cannot be loaded (" + tried + ")";
    return false;
}

}  // namespace

std::vector<std::filesystem::path> VexoLibrary::Candidates() {
    // A named file is taken as a path (made absolute), never as a name for dlopen's own search.
    if (const char* explicitPath = std::getenv(kPathVariable); explicitPath && *explicitPath) {
        std::error_code ec;
        auto path = std::filesystem::absolute(explicitPath, ec);
        return {ec ? std::filesystem::path(explicitPath) : path};
    }
    const auto dir = ExecutableDir();
    if (dir.empty()) return {};
    return {dir / FileName(), dir.parent_path() / "lib" / "doubledrop" / FileName()};
}

void* VexoLibrary::Resolve(const char* name, std::atomic<void*>& cache, std::string& error) {
    LoaderState& s = State();
    std::string warning;
    std::string missing;
    void* address = nullptr;
    {
        std::lock_guard lock(s.mutex);
        if (!s.handle && !Load(s, error)) {
            if (!s.absenceLogged) warning = error + "; the SDK layer is off";
            s.absenceLogged = true;
        } else if (void* found = ::dlsym(s.handle, name)) {
            address = found;
            if (!cache.exchange(found, std::memory_order_acq_rel)) s.caches.push_back(&cache);
        } else {
            error = "vexo: the native library " + s.path.string() + " has no entry point " + name;
            if (s.missingLogged.insert(name).second) missing = error;
        }
    }
    // Logged outside the lock: log listeners (the crash reporter) call into the SDK themselves.
    if (!warning.empty()) engine::Log::Warning(warning);
    if (!missing.empty()) engine::Log::Error(missing);
    return address;
}

std::filesystem::path VexoLibrary::LoadedPath() {
    LoaderState& s = State();
    std::lock_guard lock(s.mutex);
    return s.path;
}

const std::string& VexoLibrary::LastError() {
    return t_lastError;
}

void VexoLibrary::SetLastError(std::string error) {
    t_lastError = std::move(error);
}

void VexoLibrary::Unload() {
    LoaderState& s = State();
    std::lock_guard lock(s.mutex);
    for (std::atomic<void*>* cache : s.caches)
        cache->store(nullptr, std::memory_order_release);
    s.caches.clear();
    if (s.handle) ::dlclose(s.handle);
    s.handle = nullptr;
    s.path.clear();
    s.absenceLogged = false;
    s.missingLogged.clear();
}

}  // namespace vexo
