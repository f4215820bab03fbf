// The manual page against the program's own tables, so that it cannot fall behind them: every
// option the command line parses or its usage names, every line of the replay format and every
// key name it knows, every field of the summary, every controller button. The tables are read
// from the code itself (the parser's and the replay reader's own comparisons, the key table, the
// button enumeration, a real summary line), never from a list kept beside them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "engine/core/Files.h"
#include "engine/core/InputScript.h"
#include "tests/support/CommandRun.h"
#include "tests/support/TempDir.h"

namespace {

std::string ReadSource(const std::string& relative) {
    auto text = engine::ReadWholeFile(std::string(DOUBLEDROP_SOURCE_DIR) + "/" + relative);
    if (!text) ADD_FAILURE() << "cannot read " << relative;
    return text.value_or("");
}

// Whether `word` stands in `text` as a word of its own (not inside a longer one).
bool HasWord(const std::string& text, const std::string& word) {
    const auto isWordChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+';
    };
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at == 0 || !isWordChar(text[at - 1]);
        const std::size_t end = at + word.size();
        const bool after = end == text.size() || !isWordChar(text[end]);
        if (before && after) return true;
    }
    return false;
}

// The page as its reader sees the words: roff's "\-" is a plain hyphen.
std::string Page() {
    const std::string source = ReadSource("app/desktop/doubledrop.6.in");
    std::string page;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '\\' && i + 1 < source.size() && source[i + 1] == '-') continue;
        page += source[i];
    }
    return page;
}

// Every word that follows `prefix` in `text`: the longest run of characters `inWord` takes,
// kept when it is not empty, `first` takes its first character and `end` the character after it
// (0: any). Small scanners instead of std::regex, whose libstdc++ code GCC 12 flags under the
// sanitizers' flags.
std::set<std::string> WordsAfter(const std::string& text, const std::string& prefix,
                                 bool (*first)(char), bool (*inWord)(char), char end) {
    std::set<std::string> found;
    for (std::size_t at = text.find(prefix); at != std::string::npos;
         at = text.find(prefix, at + 1)) {
        std::size_t i = at + prefix.size();
        if (i >= text.size() || !first(text[i])) continue;
        const std::size_t start = i;
        while (i < text.size() && inWord(text[i]))
            ++i;
        if (end && (i >= text.size() || text[i] != end)) continue;
        found.insert(text.substr(start, i - start));
    }
    return found;
}

bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsOptionChar(char c) {
    return IsLower(c) || c == '-';
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLetter(char c) {
    return IsLower(c) || IsUpper(c);
}
bool IsDash(char c) {
    return c == '-';
}

// An option's tag line in OPTIONS: ".B", ".BI", ".BR" and the like, then the option.
bool IsOptionTag(const std::string& line) {
    if (line.size() < 3 || line[0] != '.' || (line[1] != 'B' && line[1] != 'I')) return false;
    std::size_t i = 2;
    if (line[i] == 'B' || line[i] == 'I' || line[i] == 'R') ++i;
    if (i >= line.size() || line[i] != ' ') return false;
    while (i < line.size() && line[i] == ' ')
        ++i;
    return line.compare(i, 2, "--") == 0;
}

// The lines from the one that starts with `from` up to the next that starts with `to` (or the
// end); empty when `from` is missing.
std::string Between(const std::string& page, const std::string& from, const std::string& to) {
    std::istringstream in(page);
    std::string line, text;
    bool inside = false;
    while (std::getline(in, line)) {
        if (inside && line.rfind(to, 0) == 0) break;
        if (!inside && line.rfind(from, 0) == 0) inside = true;
        if (inside) text += line + "\n";
    }
    return text;
}

std::string Section(const std::string& page, const std::string& name) {
    return Between(page, std::string(".SH ").append(name), ".SH ");
}

// The item of an option in OPTIONS: its tag line up to the next option's tag.
std::string OptionItem(const std::string& page, const std::string& option) {
    const std::string options = Section(page, "OPTIONS");
    std::istringstream in(options);
    std::string line, text;
    bool inside = false;
    while (std::getline(in, line)) {
        const bool isTag = IsOptionTag(line);
        if (inside && isTag) break;
        if (isTag && HasWord(line, option)) inside = true;
        if (inside) text += line + "\n";
    }
    return text;
}

// The tags of a section's items: the line after each ".TP" or ".TQ".
std::string Tags(const std::string& section) {
    std::istringstream in(section);
    std::string line, tags;
    bool next = false;
    while (std::getline(in, line)) {
        if (next) tags += line + "\n";
        next = line == ".TP" || line == ".TQ";
    }
    return tags;
}

// CamelCase to the words a reader would use: "LeftShoulder" -> "left shoulder", "DpadUp" ->
// "d-pad up"; a one-letter button keeps its letter ("A").
std::string ButtonWords(const std::string& name) {
    if (name.size() == 1) return name;
    std::string words;
    for (char c : name) {
        if (std::isupper(static_cast<unsigned char>(c)) && !words.empty()) words += ' ';
        words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (words.rfind("dpad", 0) == 0) words.replace(0, 4, "d-pad");
    return words;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

TEST(ManPage, HasEveryOptionOfTheParserAndTheUsage) {
    const std::string page = Page();
    const std::string synopsis = Section(page, "SYNOPSIS");
    const std::set<std::string> parsed =
        WordsAfter(ReadSource("app/CommandLine.cpp"), "a == \"", IsDash, IsOptionChar, '"');
    std::set<std::string> usage;
    for (const std::string& name : WordsAfter(app::UsageText(), "--", IsLower, IsOptionChar, 0))
        usage.insert("--" + name);
    ASSERT_GE(parsed.size(), 10u) << "the parser's options were not found in app/CommandLine.cpp";
    for (const std::string& option : parsed) {
        if (option.rfind("--", 0) != 0) continue;  // "-h" is the page's, not the usage's
        EXPECT_TRUE(usage.count(option)) << option << " is not in UsageText()";
    }
    std::set<std::string> all = parsed;
    all.insert(usage.begin(), usage.end());
    for (const std::string& option : all) {
        EXPECT_TRUE(HasWord(synopsis, option)) << option << " is not in the SYNOPSIS";
        EXPECT_FALSE(OptionItem(page, option).empty()) << option << " has no item in OPTIONS";
    }
}

TEST(ManPage, ExplainsEveryReplayLineAndKeyName) {
    const std::string page = Page();
    const std::string replay = OptionItem(page, "--replay");
    const std::set<std::string> verbs =
        WordsAfter(ReadSource("engine/core/InputScript.cpp"), "verb == \"", IsLower, IsLower, '"');
    ASSERT_GE(verbs.size(), 6u) << "the replay lines were not found in engine/core/InputScript.cpp";
    for (const std::string& verb : verbs)
        EXPECT_TRUE(HasWord(replay, verb)) << "the --replay item lacks the line '" << verb << "'";
    const std::string keys = Tags(Section(page, "KEYS"));
    for (std::string_view name : engine::InputScript::KeyNames()) {
        std::string key(name);
        EXPECT_TRUE(HasWord(replay, key)) << "the --replay item lacks the key name " << key;
        key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
        EXPECT_TRUE(HasWord(keys, key)) << "KEYS has no item for " << key;
    }
    for (const char* other : {"Shift+Tab", "F11", "Alt+Enter"})
        EXPECT_TRUE(HasWord(keys, other)) << "KEYS has no item for " << other;
}

TEST(ManPage, NamesEveryControllerButton) {
    const std::string header = ReadSource("engine/core/Input.h");
    const std::string body = Between(header, "enum class GamepadButton {", "};");
    const std::set<std::string> buttons = WordsAfter(body, " ", IsUpper, IsLetter, ',');
    ASSERT_EQ(static_cast<int>(buttons.size()), engine::kGamepadButtonCount)
        << "the buttons were not all found in engine/core/Input.h";
    const std::string tags = Tags(Section(Page(), "GAME CONTROLLER"));
    for (const std::string& button : buttons) {
        const std::string words = ButtonWords(button);
        const bool named = words.size() == 1 ? HasWord(tags, words) : HasWord(Lower(tags), words);
        EXPECT_TRUE(named) << "GAME CONTROLLER has no item for " << words << " (" << button << ")";
    }
}

TEST(ManPage, ExplainsEverySummaryField) {
    const testsupport::TempDir dir("manpage");
    const std::string summary = OptionItem(Page(), "--summary");
    // Played, and before the main scene has loaded: the fields of both lines.
    for (const char* run : {" --mode ball --frames 2", " --frames 2"}) {
        const auto result = testsupport::RunCommand(std::string(DOUBLEDROP_EXE) +
                                                    " --headless --summary --data-dir " +
                                                    dir.string() + run + " 2>/dev/null");
        ASSERT_EQ(result.code, 0) << run;
        const auto line = nlohmann::json::parse(result.out, nullptr, false);
        ASSERT_TRUE(line.is_object()) << result.out;
        for (const auto& [field, value] : line.items())
            EXPECT_TRUE(HasWord(summary, field)) << "the --summary item lacks the field " << field;
    }
}

}  // namespace
