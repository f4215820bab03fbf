// How many glyphs text drew as a stand-in because no font had them (neither a face's own font
// nor the fallback), since the last reset. Each code point is also logged once.
#pragma once

#include <cstdint>

namespace engine::ui::MissingGlyphs {

std::uint64_t Count();
void Reset();
// One glyph drawn in place of `code`.
void Note(char32_t code);

}  // namespace engine::ui::MissingGlyphs
