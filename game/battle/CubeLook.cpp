/*
 * Turns the stored vision and symbol settings, and the shipped palettes table, into values the
 * game can use. Bad input never stops it: an unknown stored vision becomes normal, and a palette
 * that cannot be read is left out of the map and logged. The names from Name tie the parts
 * together, being both the stored setting and the keys of the table.
 */
#include "game/battle/CubeLook.h"

#include "engine/core/Translation.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"

namespace game {
namespace {

// Has to follow the order of the enum, because Next uses a vision's value as its index here.
constexpr ColourVision kOrder[] = {ColourVision::Normal, ColourVision::Protanopia,
                                   ColourVision::Deuteranopia, ColourVision::Tritanopia};

// On failure `out` may be partly filled, so the caller must drop it.
bool ReadPalette(const nlohmann::json& entry, CubeLook::Palette& out) {
    if (!entry.is_array() || entry.size() != out.size()) return false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (!entry[i].is_string()) return false;
        // get_ref throws on a value of another type, so the string test has to come first. The
        // length test then lets "#ff8000" through and refuses "#ff8000ff".
        const auto& text = entry[i].get_ref<const std::string&>();
        // Opaque colours only: a cube does not show through.
        if (text.size() != 7) return false;
        const auto colour = engine::ParseHtmlColor(text);
        if (!colour) return false;
        out[i] = *colour;
    }
    return true;
}

}  // namespace

// Changing one of these words would orphan settings already stored and the matching entry of the
// table.
const char* CubeLook::Name(ColourVision v) {
    switch (v) {
        case ColourVision::Protanopia:
            return "protanopia";
        case ColourVision::Deuteranopia:
            return "deuteranopia";
        case ColourVision::Tritanopia:
            return "tritanopia";
        case ColourVision::Normal:
            break;
    }
    return "normal";
}

const char* CubeLook::Caption(ColourVision v) {
    switch (v) {
        case ColourVision::Protanopia:
            return N_("Protanopia");
        case ColourVision::Deuteranopia:
            return N_("Deuteranopia");
        case ColourVision::Tritanopia:
            return N_("Tritanopia");
        case ColourVision::Normal:
            break;
    }
    return N_("Normal");
}

ColourVision CubeLook::Next(ColourVision v) {
    const auto i = static_cast<std::size_t>(v);
    // Tritanopia has index 3, and (3 + 1) % 4 = 0 leads back to normal.
    return kOrder[(i + 1) % std::size(kOrder)];
}

ColourVision CubeLook::StoredVision() {
    // A missing key is the ordinary first run and is not reported; only a stored value that
    // matches no name is.
    if (!engine::Settings::HasKey(kVisionKey)) return ColourVision::Normal;
    const std::string stored = engine::Settings::GetString(kVisionKey);
    for (ColourVision v : kOrder)
        if (stored == Name(v)) return v;
    engine::Settings::ReportUnusable(kVisionKey, Name(ColourVision::Normal));
    return ColourVision::Normal;
}

void CubeLook::StoreVision(ColourVision v) {
    engine::Settings::SetString(kVisionKey, Name(v));
}

bool CubeLook::SymbolsOn() {
    return engine::Settings::GetInt(kSymbolsKey, 0) != 0;
}

void CubeLook::StoreSymbols(bool on) {
    engine::Settings::SetInt(kSymbolsKey, on ? 1 : 0);
}

// Level 33 gives (0 + 32) % 33 + 1 = 33, and level 34 gives (1 + 32) % 33 + 1 = 1. Level 0 lands
// on 33, so the name stays within 1 to 33.
std::string CubeLook::SymbolTextureName(int level) {
    // Levels are 1 or more; written so that none, however far out, overflows.
    const int n = (level % kSymbolCount + kSymbolCount - 1) % kSymbolCount + 1;
    return std::string("Textures/CubeSymbols/level_").append(std::to_string(n));
}

CubeLook::Palettes CubeLook::ParsePalettes(std::string_view text, std::string* error) {
    Palettes out;
    // With exceptions off, broken text yields a discarded value, which is no object and so fails
    // the next test.
    const nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
    if (!table.is_object()) {
        if (error) *error = "not a JSON object";
        return out;
    }
    std::string bad;
    for (ColourVision v : kOrder) {
        if (v == ColourVision::Normal) continue;
        const auto entry = table.find(Name(v));
        // Fresh for each vision, so colours from a half-read entry do not carry over.
        Palette palette{};
        if (entry != table.end() && ReadPalette(*entry, palette)) {
            out.emplace(v, palette);
            continue;
        }
        if (!bad.empty()) bad += ", ";
        bad += Name(v);
    }
    // `error` is written only on failure and is not cleared otherwise, so the caller should pass
    // it in empty.
    if (error && !bad.empty()) *error = "no ten opaque #rrggbb colours for " + bad;
    return out;
}

CubeLook::Palettes CubeLook::LoadPalettes() {
    const auto text = engine::Resources::LoadText(kPalettesTable);
    if (!text) {
        engine::Log::Error(std::string("CubeLook: ") + kPalettesTable +
                           " cannot be read; every vision gets the usual colours");
        return {};
    }
    std::string error;
    Palettes palettes = ParsePalettes(*text, &error);
    // The error may concern only some visions; the palettes that were read are still returned.
    if (!error.empty())
        engine::Log::Error(std::string("CubeLook: ") + kPalettesTable + ": " + error +
                           "; those get the usual colours");
    return palettes;
}

}  // namespace game
