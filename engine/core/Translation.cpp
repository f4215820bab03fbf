#include "engine/core/Translation.h"

#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    std::string domain;
    std::string language;
    int generation = 0;
    // LANGUAGE as the environment gave it, before this service set it (unset: none).
    bool languageSaved = false;
    bool hadLanguage = false;
    std::string environmentLanguage;
};

State& Current() {
    static State state;
    return state;
}

bool IsCLocale(const char* name) {
    return !name || !*name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

// gettext ignores LANGUAGE while the messages locale is "C", and the player's own locale may not
// be installed at all: then the built-in C.UTF-8 (never "C" to gettext) lets it read catalogues.
void EnsureMessagesLocale() {
    if (!IsCLocale(std::setlocale(LC_MESSAGES, nullptr))) return;
    if (std::setlocale(LC_MESSAGES, "") && !IsCLocale(std::setlocale(LC_MESSAGES, nullptr))) return;
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8"))
        Log::Warning("Translation: no locale lets gettext read catalogues");
}

}  // namespace

bool Translation::Bind(const std::string& domain, const std::filesystem::path& localeDir) {
    State& s = Current();
    if (!bindtextdomain(domain.c_str(), localeDir.c_str()) ||
        !bind_textdomain_codeset(domain.c_str(), "UTF-8")) {
        Log::Error("Translation: cannot bind " + domain + " to " + localeDir.string());
        return false;
    }
    s.domain = domain;
    ++s.generation;
    return true;
}

void Translation::SetLanguage(const std::string& language) {
    State& s = Current();
    if (language == s.language) return;
    s.language = language;
    if (!language.empty()) {
        const char* now = std::getenv("LANGUAGE");
        if (!s.languageSaved) {
            s.languageSaved = true;
            s.hadLanguage = now != nullptr;
            if (now) s.environmentLanguage = now;
        }
        if (!now || language != now) ::setenv("LANGUAGE", language.c_str(), 1);
        EnsureMessagesLocale();
        // Setting a locale again is what tells gettext to drop the translations it cached.
        std::setlocale(LC_MESSAGES, std::setlocale(LC_MESSAGES, nullptr));
    } else if (s.languageSaved) {
        // Other libraries' messages (the C library's error texts) speak the player's own
        // language again.
        if (s.hadLanguage)
            ::setenv("LANGUAGE", s.environmentLanguage.c_str(), 1);
        else
            ::unsetenv("LANGUAGE");
        s.languageSaved = false;
    }
    ++s.generation;
}

const std::string& Translation::Language() {
    return Current().language;
}

int Translation::Generation() {
    return Current().generation;
}

const char* Translation::Get(const char* msgid) {
    const State& s = Current();
    if (!msgid || !*msgid || s.language.empty() || s.domain.empty()) return msgid;
    return dgettext(s.domain.c_str(), msgid);
}

std::string Translation::Get(const std::string& msgid) {
    return Get(msgid.c_str());
}

std::string Translation::GetPlural(const char* singular, const char* plural, unsigned long n) {
    const State& s = Current();
    if (s.language.empty() || s.domain.empty()) return n == 1 ? singular : plural;
    return dngettext(s.domain.c_str(), singular, plural, n);
}

std::string Tr(const char* msgid, std::string_view value) {
    std::string text = Translation::Get(msgid);
    if (const std::size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

std::vector<std::string> Translation::SystemLanguages(const EnvReader& env) {
    const State& s = Current();
    auto read = [&env, &s](const char* name) -> const char* {
        // The environment's own LANGUAGE, not the one this service set for gettext.
        const bool saved = !env && s.languageSaved && std::strcmp(name, "LANGUAGE") == 0;
        const char* v = saved ? (s.hadLanguage ? s.environmentLanguage.c_str() : nullptr)
                        : env ? env(name)
                              : std::getenv(name);
        return v && *v ? v : nullptr;
    };
    const char* locale = read("LC_ALL");
    if (!locale) locale = read("LC_MESSAGES");
    if (!locale) locale = read("LANG");
    if (IsCLocale(locale)) return {};
    std::vector<std::string> out;
    if (const char* list = read("LANGUAGE")) {
        std::string all(list);
        std::size_t start = 0;
        while (start <= all.size()) {
            const std::size_t colon = std::min(all.find(':', start), all.size());
            if (colon > start) out.push_back(all.substr(start, colon - start));
            start = colon + 1;
        }
    }
    if (out.empty()) out.emplace_back(locale);
    return out;
}

}  // namespace engine
