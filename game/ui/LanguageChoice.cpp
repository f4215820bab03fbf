/*
 * Turns the stored choice, or the environment's language list, into a catalogue name for the
 * translation service. Apply reads the option through Stored, and CatalogueFor maps it; only
 * System goes on to ForSystem, which walks the environment's list. An empty name stands for
 * English throughout. Store writes the setting alone, so the translation service hears of a new
 * choice only through Apply.
 */
#include "game/ui/LanguageChoice.h"

#include "engine/core/Settings.h"
#include "engine/core/Translation.h"

namespace game {
namespace {

// "zh_CN.UTF-8@x" → "zh_CN"; a tag's hyphens ("zh-Hans-SG") read as underscores.
std::string BareName(std::string_view language) {
    // With neither mark present, find_first_of gives npos and substr keeps the whole name.
    std::string name(language.substr(0, language.find_first_of(".@")));
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

bool IsEnglish(const std::string& name) {
    return name == "en" || name.rfind("en_", 0) == 0 || name == "C" || name == "POSIX";
}

// Indexed by LanguageOption's value, so the order must match the enum; Stored and Next also count
// on three entries.
constexpr const char* kStored[] = {"system", "en", LanguageChoice::kChinese};

}  // namespace

bool LanguageChoice::IsSimplifiedChinese(std::string_view language) {
    const std::string name = BareName(language);
    if (name == "zh") return true;
    if (name.rfind("zh_", 0) != 0) return false;
    // "zh_Hans_SG" leaves "Hans_SG" and passes; "zh_TW" leaves "TW" and is refused.
    const std::string rest = name.substr(3);
    return rest == "CN" || rest == "SG" || rest == "Hans" || rest.rfind("Hans_", 0) == 0;
}

std::string LanguageChoice::ForSystem(const std::vector<std::string>& languages) {
    // The order decides: fr, zh_CN gives zh_CN, but en_US, zh_CN stops at English.
    for (const std::string& language : languages) {
        if (IsSimplifiedChinese(language)) return kChinese;
        if (IsEnglish(BareName(language))) return {};
    }
    return {};
}

LanguageOption LanguageChoice::Stored() {
    const std::string value = engine::Settings::GetString(kKey, kStored[0]);
    for (int i = 0; i < 3; ++i)
        if (value == kStored[i]) return static_cast<LanguageOption>(i);
    // Text matching no entry is reported and read as System.
    engine::Settings::ReportUnusable(kKey, kStored[0]);
    return LanguageOption::System;
}

void LanguageChoice::Store(LanguageOption option) {
    engine::Settings::SetString(kKey, kStored[static_cast<int>(option)]);
}

std::string LanguageChoice::CatalogueFor(LanguageOption option) {
    switch (option) {
        case LanguageOption::English:
            return {};
        case LanguageOption::SimplifiedChinese:
            return kChinese;
        case LanguageOption::System:
            break;
    }
    return ForSystem(engine::Translation::SystemLanguages());
}

void LanguageChoice::Apply() {
    engine::Translation::SetLanguage(CatalogueFor(Stored()));
}

LanguageOption LanguageChoice::Next(LanguageOption option) {
    return static_cast<LanguageOption>((static_cast<int>(option) + 1) % 3);
}

std::string LanguageChoice::Caption(LanguageOption option) {
    switch (option) {
        case LanguageOption::English:
            return "English";
        case LanguageOption::SimplifiedChinese:
            return "简体中文";
        case LanguageOption::System:
            break;
    }
    return engine::Tr(N_("System"));
}

}  // namespace game
