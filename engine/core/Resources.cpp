/*
 * Finds resources by type and path, first in an in-memory cache and then through a loader
 * registered for that type. Provided objects and loaded files share the cache, which owns them as
 * type-erased shared pointers while callers get raw pointers. File lookups go through Resolve,
 * which checks the path text before touching the disk and the real location afterwards. Roots and
 * loaders therefore have to be set before the first load that needs a file.
 */
#include "engine/core/Resources.h"

#include <map>
#include <unordered_map>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace engine {
namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> load;
};

struct ResourceState {
    std::vector<std::filesystem::path> roots;
    // The type is part of the key, so one path can name resources of several types, and the cast
    // in Load gets back the type that was stored.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    std::unordered_map<std::type_index, LoaderEntry> loaders;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Resolves links in both paths, then compares them part by part. A plain text prefix would accept
// "/assets-old/x" for the root "/assets"; here "assets-old" differs from "assets". An error while
// resolving counts as outside.
bool InsideRoot(const std::filesystem::path& file, const std::filesystem::path& root) {
    std::error_code ec;
    const auto f = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    const auto r = std::filesystem::weakly_canonical(root, ec);
    if (ec) return false;
    auto fi = f.begin();
    for (auto ri = r.begin(); ri != r.end(); ++ri, ++fi) {
        if (fi == f.end() || *fi != *ri) return false;
    }
    return true;
}

}  // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    State().roots = std::move(roots);
}

const std::vector<std::filesystem::path>& Resources::Roots() {
    return State().roots;
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // Each turn checks one part: "a/../b" passes "a" and fails at "..". The last part sets end to
    // the path's size, so start moves past it and the loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Resolve(
    std::string_view path, const std::vector<std::string>& extensions) {
    if (!IsSafePath(path)) {
        Log::Error("Resources: refused a path that leaves the assets folder: " + std::string(path));
        return std::nullopt;
    }
    // Roots are the outer loop, so a file in an earlier root wins even when a later root has one
    // with a preferred extension.
    for (const auto& root : State().roots) {
        for (const auto& ext : extensions) {
            std::filesystem::path candidate = root / (std::string(path) + ext);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(candidate, ec)) continue;
            // A link inside the folder must not lead out of it either.
            if (!InsideRoot(candidate, root)) {
                Log::Error("Resources: refused a path that leaves the assets folder: " +
                           std::string(path));
                return std::nullopt;
            }
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Resolve(path, {".json", ".txt", ""});
    if (!file) return std::nullopt;
    return ReadWholeFile(*file);
}

const Prefab* Resources::LoadPrefab(std::string_view path) {
    // LoadErased looks in the cache before Resolve checks the path, so the check is made here to
    // cover provided prefabs too.
    if (!IsSafePath(path)) {
        Log::Error("Resources: refused a path that leaves the assets folder: " + std::string(path));
        return nullptr;
    }
    return Load<Prefab>(path);
}

void* Resources::LoadErased(std::type_index type, std::string_view path) {
    ResourceState& s = State();
    const auto key = std::make_pair(type, std::string(path));
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second.get();
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) return nullptr;
    auto file = Resolve(path, loader->second.extensions);
    // Failures are not cached: a later call searches the disk again and can find a file added
    // since.
    if (!file) return nullptr;
    std::shared_ptr<void> res = loader->second.load(*file);
    if (!res) return nullptr;
    void* raw = res.get();
    s.cache.emplace(key, std::move(res));
    return raw;
}

void Resources::ProvideErased(std::type_index type, std::string path, std::shared_ptr<void> res) {
    // Replaces an entry with the same type and path and drops the cache's hold on the old object,
    // so raw pointers from earlier loads of it must no longer be used.
    State().cache[std::make_pair(type, std::move(path))] = std::move(res);
}

void Resources::RegisterErased(std::type_index type, std::vector<std::string> extensions,
                               ErasedLoader loader) {
    State().loaders[type] = LoaderEntry{std::move(extensions), std::move(loader)};
}

void Resources::Clear() {
    State().cache.clear();
}

}  // namespace engine
