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
    // The best match by fontconfig's rules can be a font without the language (the family
    // weighs more than the language unless the locale's own settings say otherwise): the first
    // in the sorted list that covers it is the answer.
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(nullptr, want.get(), FcFalse, nullptr, &result);
    std::optional<FontFile> found;
    for (int i = 0; sorted && i < sorted->nfont && !found; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcLangSet* langs = nullptr;
        FcChar8* file = nullptr;
        FcBool outline = FcFalse;
        int index = 0;
        if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch ||
            FcLangSetHasLang(langs, Fc(language.c_str())) == FcLangDifferentLang ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && !outline) continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        found = FontFile{reinterpret_cast<const char*>(file), index};
    }
    if (sorted) FcFontSetDestroy(sorted);
    if (!found) Log::Warning("UI: no installed font covers the language " + language);
    return found;
}

}  // namespace engine::ui
