// The words a player reads, in the player's language: a thin layer over GNU gettext (libintl,
// part of glibc). The application binds its message domain to a folder of compiled catalogues
// and picks the language; code asks for `Tr("text as written")` and gets the translation, or the
// text itself when the catalogue lacks it or no translation is chosen. Texts shown for a while
// (captions) keep the message they came from and fetch it again when Generation() moves.
//
//     engine::Translation::Bind("mygame", "/usr/share/locale");
//     engine::Translation::SetLanguage("zh_CN");
//     label.SetCaption(N_("Settings"));   // translated now and again after each change
//     toast.Show(engine::Tr("Saved"));     // translated once
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Marks a text for the catalogue where it is written, without translating it there (xgettext
// reads the marks; the text is translated where it is shown).
#define N_(text) text

namespace engine {

class Translation {
public:
    // Catalogues of `domain` are read from <localeDir>/<language>/LC_MESSAGES/<domain>.mo, as
    // UTF-8. False, with a log line, when gettext refuses the folder.
    static bool Bind(const std::string& domain, const std::filesystem::path& localeDir);
    // The language texts are translated into, as gettext names it ("zh_CN"); empty for the
    // texts as written. Moves Generation() when it changes. gettext is told through LANGUAGE
    // (the one way without a locale of that name installed), which is put back as it was for
    // the texts as written; writing the environment races with threads that read it, so the
    // language is best chosen at start and changed only at the player's word.
    static void SetLanguage(const std::string& language);
    static const std::string& Language();
    static int Generation();

    // The translation of `msgid`, or `msgid` itself. The returned text lives as long as the
    // catalogue (the program) or, when untranslated, as long as `msgid`.
    static const char* Get(const char* msgid);
    static std::string Get(const std::string& msgid);
    // The form for the number `n`, by the catalogue's plural rule (English's without one).
    static std::string GetPlural(const char* singular, const char* plural, unsigned long n);

    // The languages the environment asks for, in gettext's precedence: the locale is the first
    // set of LC_ALL, LC_MESSAGES and LANG; in the "C" or "POSIX" locale (or none) nothing is
    // translated and the list is empty; else LANGUAGE, a colon-separated list, comes first when
    // set, and the locale's name is the one entry otherwise. `env` reads a variable (null when
    // unset); by default the process environment.
    using EnvReader = std::function<const char*(const char*)>;
    static std::vector<std::string> SystemLanguages(const EnvReader& env = {});
};

inline const char* Tr(const char* msgid) {
    return Translation::Get(msgid);
}
inline std::string Tr(const std::string& msgid) {
    return Translation::Get(msgid);
}
// The translation of a message that holds "{}", with `value` put in its place: a sentence keeps
// its words around the value in the order its language wants.
std::string Tr(const char* msgid, std::string_view value);

}  // namespace engine
