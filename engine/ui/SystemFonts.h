// Fonts installed on the system, found through fontconfig.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine::ui {

struct FontFile {
    std::filesystem::path path;
    // The face inside a collection (.ttc); 0 for a single font.
    int index = 0;
};

// The system's preferred outline font for a language (a fontconfig tag such as "zh-cn"): a
// sans-serif one when there is a choice, and only one that fontconfig says covers the language.
// Nothing, with a log line, when none is installed.
std::optional<FontFile> FindFontForLanguage(const std::string& language);

}  // namespace engine::ui
