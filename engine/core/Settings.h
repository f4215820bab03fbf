// Key-value settings that persist in the data folder ("settings.json"). Every change is handed
// to the engine's file writer at once and is on disk within a frame or two (atomically; see
// FileWriter). A settings file that exists but cannot be read is left alone: the session starts
// empty and never writes over it. A damaged one (not a JSON object) is kept beside it as a dated
// `.bak` before the session starts empty and saves over it; one larger than any settings file
// can be is moved aside under such a name unread. Values are text: a whole number stored as a
// JSON number is taken as its digits, anything else that is not text is dropped, each with a
// line in the log.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    // A few keys of short values are all the file holds; a file past this is not settings.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    // The stored whole number; `fallback` (said once in the log) when the value is not one.
    static int GetInt(std::string_view key, int fallback = 0);
    // The value is kept in memory either way. False when the settings are not being saved: the
    // file could not be read at start, or the writer's last write of it failed (logged).
    static bool SetString(std::string_view key, std::string_view value);
    static bool SetInt(std::string_view key, int value);
    static bool DeleteKey(std::string_view key);
    static std::filesystem::path FilePath();
    // Says in the log, once a session for each key, that the stored value of `key` cannot be
    // used and that `used` is used instead. For the readers of a setting that check its range.
    static void ReportUnusable(std::string_view key, std::string_view used);

private:
    friend class Engine;
    static void Open(const std::filesystem::path& dataPath);
};

}  // namespace engine
