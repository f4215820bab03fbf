// Key-value settings that persist in the data folder ("settings.json"). Every change is written
// at once, atomically.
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
    // False (and one log line) when the file could not be written; the value is kept in memory.
    static bool SetString(std::string_view key, std::string_view value);
    static bool SetInt(std::string_view key, int value);
    static bool DeleteKey(std::string_view key);
    static std::filesystem::path FilePath();

private:
    friend class Engine;
    static void Open(const std::filesystem::path& dataPath);
};

}  // namespace engine
