// Key-value settings that persist in the data folder ("settings.json"). Every change is handed
// to the engine's file writer at once and is on disk within a frame or two (atomically; see
// FileWriter). A settings file that exists but cannot be read is left alone: the session starts
// empty and never writes over it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static int GetInt(std::string_view key, int fallback = 0);
    // The value is kept in memory either way. False when the settings are not being saved: the
    // file could not be read at start, or the writer's last write of it failed (logged).
    static bool SetString(std::string_view key, std::string_view value);
    static bool SetInt(std::string_view key, int value);
    static bool DeleteKey(std::string_view key);
    static std::filesystem::path FilePath();

private:
    friend class Engine;
    static void Open(const std::filesystem::path& dataPath);
};

}  // namespace engine
