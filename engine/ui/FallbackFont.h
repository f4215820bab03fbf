// The font every face falls back on, glyph by glyph, for the characters its own font lacks:
// the bundled Latin font draws what it has, and this one (a CJK font of the system, say) the
// rest. It is named once at start and read on the first glyph that needs it, so a game that never
// shows such a character never loads it.
//
//     engine::ui::FallbackFont::UseSystemFontFor("zh-cn");
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class FallbackFont {
public:
    struct Data {
        std::string name;
        std::vector<std::uint8_t> bytes;
        // The face inside a font collection.
        int index = 0;
    };

    // The system's font for a language (a fontconfig tag), looked up when first needed.
    static void UseSystemFontFor(std::string language);
    // A font file (with the face's index in a collection), read when first needed.
    static void UseFile(std::filesystem::path path, int index = 0);
    // No fallback: faces draw only their own font's glyphs.
    static void Clear();
    // The fallback's bytes, read on the first call after it was named; null when there is none
    // or it cannot be read (logged once).
    static std::shared_ptr<const Data> Get();
};

}  // namespace engine::ui
