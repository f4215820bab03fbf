/*
 * Holds all settings as strings in one global map and hands the whole map to the file writer as a
 * JSON object after each change. Open resets that state and fills the map from disk, so it has to
 * run before the other calls. Reads are served from memory alone. Integers are stored as decimal
 * text and parsed again on each read.
 */
#include "engine/core/Settings.h"

#include <charconv>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct SettingsState {
    std::filesystem::path file;
    // The transparent comparison lets find and contains take a string_view without building a
    // string.
    std::map<std::string, std::string, std::less<>> values;
    // The file is there but could not be read: it is never written over in this session.
    bool unreadable = false;
    // The last write the writer finished failed.
    bool writeFailed = false;
};
SettingsState g_settings;

bool Persist() {
    if (g_settings.unreadable) return false;
    // An explicit object makes an empty map save as {}. A default json value would save as null,
    // which Open rejects.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : g_settings.values)
        j[k] = v;
    // The writer logs a failure with its path and reason.
    FileWriter::Save(g_settings.file, j.dump() + "\n",
                     [](const WriteResult& r) { g_settings.writeFailed = !r.ok; });
    // Reports the last write that has finished, which need not be the one just handed over.
    return !g_settings.writeFailed;
}

}  // namespace

void Settings::Open(const std::filesystem::path& dataPath) {
    g_settings = SettingsState{};
    g_settings.file = dataPath / "settings.json";
    ClearStaleTemporaries(g_settings.file);
    FileRead read = ReadFile(g_settings.file);
    if (read.status == FileRead::Status::Failed) {
        g_settings.unreadable = true;
        Log::Error(
            "Settings: the settings file cannot be read, so it will not be saved over in "
            "this session");
        return;
    }
    // A missing file is a normal first start: unreadable stays false, so the first change creates
    // the file.
    if (read.status == FileRead::Status::Missing) return;
    try {
        const auto j = nlohmann::json::parse(read.text);
        if (!j.is_object()) throw std::runtime_error("not an object");
        for (const auto& [k, v] : j.items()) {
            // Values that are not strings are skipped, so a number written as 5 instead of "5"
            // reads as absent.
            if (v.is_string()) g_settings.values[k] = v.get<std::string>();
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Settings: unreadable settings file, starting empty: ") + e.what());
        g_settings.values.clear();
    }
}

std::filesystem::path Settings::FilePath() {
    return g_settings.file;
}

bool Settings::HasKey(std::string_view key) {
    return g_settings.values.contains(key);
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    auto it = g_settings.values.find(key);
    return it == g_settings.values.end() ? std::string(fallback) : it->second;
}

int Settings::GetInt(std::string_view key, int fallback) {
    auto it = g_settings.values.find(key);
    if (it == g_settings.values.end()) return fallback;
    int value = fallback;
    const auto& s = it->second;
    // The whole text must be a number in int range: "12" gives 12, while "12px", an empty string
    // or "99999999999" gives the fallback.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return (ec == std::errc() && p == s.data() + s.size()) ? value : fallback;
}

bool Settings::SetString(std::string_view key, std::string_view value) {
    g_settings.values[std::string(key)] = std::string(value);
    return Persist();
}

bool Settings::SetInt(std::string_view key, int value) {
    return SetString(key, std::to_string(value));
}

bool Settings::DeleteKey(std::string_view key) {
    auto it = g_settings.values.find(key);
    // Deleting an absent key succeeds without a write, as nothing has changed.
    if (it == g_settings.values.end()) return true;
    g_settings.values.erase(it);
    return Persist();
}

}  // namespace engine
