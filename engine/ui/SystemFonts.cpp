#include "engine/ui/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "engine/core/Log.h"

namespace engine::ui {
namespace {

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

const FcChar8* Fc(const char* text) {
    return reinterpret_cast<const FcChar8*>(text);
}

}  // namespace

std::optional<FontFile> FindFontForLanguage(const std::string& language) {
    if (!FcInit()) {
        Log::Error("UI: fontconfig cannot start");
        return std::nullopt;
    }
    Pattern want(FcNameParse(Fc("sans-serif")));
    if (!want) return std::nullopt;
    FcPatternAddString(want.get(), FC_LANG, Fc(language.c_str()));
    // SDL_ttf draws outlines; bitmap strikes would come out at one size only.
    FcPatternAddBool(want.get(), FC_OUTLINE, FcTrue);
    FcConfigSubstitute(nullptr, want.get(), FcMatchPattern);
    FcDefaultSubstitute(want.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(nullptr, want.get(), &result));
    FcLangSet* langs = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    // The best match is any font at all when none covers the language; such a one is no answer.
    const bool covers = found &&
                        FcPatternGetLangSet(found.get(), FC_LANG, 0, &langs) == FcResultMatch &&
                        FcLangSetHasLang(langs, Fc(language.c_str())) != FcLangDifferentLang;
    if (!covers || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) {
        Log::Warning("UI: no installed font covers the language " + language);
        return std::nullopt;
    }
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
    return FontFile{reinterpret_cast<const char*>(file), index};
}

}  // namespace engine::ui
