// The game's language: English as written, or Simplified Chinese from its catalogue. The system
// picks it (the languages the environment asks for, the first the game has wins) unless the
// player chose one in the settings, which is kept in the stored settings and applied at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class LanguageOption { System = 0, English = 1, SimplifiedChinese = 2 };

class LanguageChoice {
public:
    static constexpr const char* kKey = "Language";
    // The one catalogue the game ships, by gettext's name.
    static constexpr const char* kChinese = "zh_CN";

    // The catalogue for the environment's languages, most wanted first: kChinese or empty (the
    // English texts as written). A language the game lacks is passed over, as gettext does.
    static std::string ForSystem(const std::vector<std::string>& languages);
    // zh_CN, zh_SG, zh_Hans (with any region), bare zh; with or without codeset and modifier.
    static bool IsSimplifiedChinese(std::string_view language);

    static LanguageOption Stored();
    static void Store(LanguageOption option);
    // The catalogue the option stands for (System: the environment's).
    static std::string CatalogueFor(LanguageOption option);
    // Tells the translation service the stored choice.
    static void Apply();
    // The settings row's order: System, English, 简体中文, and round again.
    static LanguageOption Next(LanguageOption option);
    // What the settings row shows: each language by its own name, System in the current one.
    static std::string Caption(LanguageOption option);
};

}  // namespace game
