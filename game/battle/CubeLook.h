// Ours: how Colour Cubes keep their levels apart for every player. In that mode a cube's colour
// is its number, and the specified colour cycle runs together for players without full colour
// vision. Two stored settings answer it: "ColourVision" picks a palette made for the player's
// vision (normal keeps the specified cycle), and "CubeSymbols" lays a symbol of the level on the
// cube's faces, so that no colour has to be told apart at all. The palettes are a table shipped
// with the game, "Config/CubePalettes": for each of protanopia, deuteranopia and tritanopia the
// ten colours of levels 1 to 10 (the milestone grey of level 11 stays), chosen so that every two
// of them stay clearly apart as that vision sees them.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace game {

enum class ColourVision { Normal, Protanopia, Deuteranopia, Tritanopia };

class CubeLook {
public:
    static constexpr const char* kVisionKey = "ColourVision";
    static constexpr const char* kSymbolsKey = "CubeSymbols";
    static constexpr const char* kPalettesTable = "Config/CubePalettes";
    static constexpr int kPaletteSize = 10;
    // Levels with a symbol of their own; later levels start the row again.
    static constexpr int kSymbolCount = 33;
    using Palette = std::array<engine::Color, kPaletteSize>;
    using Palettes = std::map<ColourVision, Palette>;

    // The stored vision; normal when none is stored or the value is no vision's name (logged).
    static ColourVision StoredVision();
    static void StoreVision(ColourVision v);
    static bool SymbolsOn();
    static void StoreSymbols(bool on);

    // The stored name: "normal", "protanopia", "deuteranopia", "tritanopia".
    static const char* Name(ColourVision v);
    // What the settings show.
    static const char* Caption(ColourVision v);
    // The next vision in the settings' order, after tritanopia normal again.
    static ColourVision Next(ColourVision v);

    // The texture of a level's symbol: "Textures/CubeSymbols/level_N".
    static std::string SymbolTextureName(int level);

    // Reads the palettes table: an object of vision names, each an array of ten "#rrggbb"
    // strings. A vision whose entry is missing or malformed is left out (said in `error`, with
    // the others still read); text that is not a JSON object gives none.
    static Palettes ParsePalettes(std::string_view text, std::string* error);
    // The shipped table, one log line when it or part of it cannot be used.
    static Palettes LoadPalettes();
};

}  // namespace game
