#include "engine/ui/MissingGlyphs.h"

#include <cstdio>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine::ui::MissingGlyphs {
namespace {

std::uint64_t g_count = 0;

}  // namespace

std::uint64_t Count() {
    return g_count;
}

void Reset() {
    g_count = 0;
}

void Note(char32_t code) {
    ++g_count;
    // Reset leaves this set alone, so a code point is not logged again.
    static std::unordered_set<char32_t> logged;
    if (!logged.insert(code).second) return;
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    Log::Warning(std::string("UI: no font has a glyph for ") + name);
}

}  // namespace engine::ui::MissingGlyphs
