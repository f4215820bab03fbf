// Resources by path, as the game names them: "Config/LevelInfo", "Prefabs/Ball",
// "Textures/ballNum/ball_2_color". Paths have no extension and are read from the assets folders;
// a path that would leave them is refused with a log line. Loaded resources are cached and live
// as long as the engine.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Prefab;

class Resources {
public:
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();

    // Whether `path` stays inside the assets folders: relative, '/'-separated, no "." or "..".
    static bool IsSafePath(std::string_view path);
    // The first existing file for `path` with one of the extensions (e.g. ".json"), searching
    // the roots in order; nothing when refused or missing.
    static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                        const std::vector<std::string>& extensions);

    // Text resources: ".json" or ".txt" files.
    static std::optional<std::string> LoadText(std::string_view path);
    // Object templates, which the game's layout code provides under "Prefabs/...".
    static const Prefab* LoadPrefab(std::string_view path);

    // A resource of type T: one provided in memory under that path, else a file that a loader
    // registered for T reads. Null when there is none (no log line: callers decide).
    template <class T>
    static T* Load(std::string_view path) {
        return static_cast<T*>(LoadErased(typeid(T), path));
    }
    template <class T>
    static void Provide(std::string path, std::unique_ptr<T> resource) {
        ProvideErased(typeid(T), std::move(path), std::shared_ptr<void>(std::move(resource)));
    }
    template <class T>
    static void RegisterLoader(
        std::vector<std::string> extensions,
        std::function<std::unique_ptr<T>(const std::filesystem::path&)> loader) {
        RegisterErased(typeid(T), std::move(extensions),
                       [loader = std::move(loader)](const std::filesystem::path& p) {
                           return std::shared_ptr<void>(loader(p));
                       });
    }

    // Forgets cached and provided resources (loaders stay).
    static void Clear();

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;
    static void* LoadErased(std::type_index type, std::string_view path);
    static void ProvideErased(std::type_index type, std::string path, std::shared_ptr<void> res);
    static void RegisterErased(std::type_index type, std::vector<std::string> extensions,
                               ErasedLoader loader);
};

}  // namespace engine
