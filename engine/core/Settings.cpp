#include "engine/core/Settings.h"

#include <charconv>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct SettingsState {
    std::filesystem::path file;
    std::map<std::string, std::string, std::less<>> values;
    // The file is there but could not be read: it is never written over in this session.
    bool unreadable = false;
    // The last write the writer finished failed.
    bool writeFailed = false;
    // Keys whose unusable value the log has told of.
    std::set<std::string, std::less<>> reported;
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

// A stored value as the log shows it: a damaged file may hold anything, of any length.
std::string Shown(std::string text) {
    constexpr std::size_t kMost = 40;
    if (text.size() > kMost) text = text.substr(0, kMost) + "...";
    return text;
}

// A value that is not text: a whole number is taken as its digits (a hand-edited
// "Multisampling": 4), anything else is dropped. Either way the log says what is used.
void TakeOther(const std::string& key, const nlohmann::json& value) {
    if (value.is_number_integer()) {
        g_settings.values[key] = value.dump();
        Log::Warning("Settings: \"" + key + "\" holds the number " + value.dump() +
                     " where text is stored; using \"" + value.dump() + "\"");
        return;
    }
    g_settings.values.erase(key);
    g_settings.reported.insert(key);
    Log::Warning("Settings: \"" + key + "\" holds " + Shown(value.dump()) +
                 ", which is not text; it is dropped and the default is used");
}

// Keeps a file that is not settings out of the way of the next save: copied beside it, or moved
// aside unread when it is too large to copy. When it cannot be kept, it is not saved over.
void KeepDamaged(const FileRead& read) {
    const bool tooLarge = read.status == FileRead::Status::TooLarge;
    const auto kept =
        tooLarge ? SetAsideDated(g_settings.file) : KeepDatedCopy(g_settings.file, read.text);
    if (kept) {
        Log::Info("Settings: the old settings file is kept as " + kept->string());
        return;
    }
    g_settings.unreadable = true;
    Log::Error(
        "Settings: the old settings file cannot be kept aside, so it will not be saved "
        "over in this session");
}

}  // namespace

void Settings::Open(const std::filesystem::path& dataPath) {
    g_settings = SettingsState{};
    g_settings.file = dataPath / "settings.json";
    ClearStaleTemporaries(g_settings.file);
    FileRead read = ReadFile(g_settings.file, kMaxFileBytes);
    if (read.status == FileRead::Status::Failed) {
        g_settings.unreadable = true;
        Log::Error(
            "Settings: the settings file cannot be read, so it will not be saved over in "
            "this session");
        return;
    }
    if (read.status == FileRead::Status::Missing) return;
    if (read.text.find_first_not_of(" \t\r\n") == std::string::npos &&
        read.status == FileRead::Status::Ok)
        return;  // an empty file holds no settings to keep
    if (read.status == FileRead::Status::TooLarge) {
        Log::Error("Settings: the settings file is too large to be settings, starting empty");
        KeepDamaged(read);
        return;
    }
    try {
        const auto j = nlohmann::json::parse(read.text);
        if (!j.is_object()) throw std::runtime_error("not an object");
        for (const auto& [k, v] : j.items()) {
            if (v.is_string())
                g_settings.values[k] = v.get<std::string>();
            else
                TakeOther(k, v);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Settings: unreadable settings file, starting empty: ") + e.what());
        g_settings.values.clear();
        g_settings.reported.clear();
        KeepDamaged(read);
    }
}

void Settings::ReportUnusable(std::string_view key, std::string_view used) {
    if (!g_settings.reported.emplace(key).second) return;
    const auto it = g_settings.values.find(key);
    // Appended piece by piece: on "\"" + std::string, GCC 12 at -O3 warns of an overlapping
    // copy that cannot happen (-Wrestrict, GCC bug 105329).
    std::string line = "Settings: \"";
    line.append(key).append("\" is ");
    if (it == g_settings.values.end())
        line += "nothing";
    else
        line.append("\"").append(Shown(it->second)).append("\"");
    line.append(", which cannot be used; using ").append(used);
    Log::Warning(line);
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
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc() && p == s.data() + s.size()) return value;
    ReportUnusable(key, std::to_string(fallback));
    return fallback;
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
