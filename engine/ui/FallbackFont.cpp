/*
 * Keeps one process-wide choice of fallback font and puts off all file work until the font is
 * asked for. Naming a language or a file only replaces the shared Source. The first Get after that
 * turns a language into a file, reads it whole and keeps the outcome for later calls.
 */
#include "engine/ui/FallbackFont.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/Log.h"
#include "engine/ui/SystemFonts.h"

namespace engine::ui {
namespace {

struct Source {
    std::string language;
    std::optional<FontFile> file;
    bool loaded = false;
    std::shared_ptr<const FallbackFont::Data> data;
};

Source& Current() {
    static Source source;
    return source;
}

std::shared_ptr<const FallbackFont::Data> Read(const FontFile& file) {
    std::ifstream in(file.path, std::ios::binary);
    if (!in) {
        Log::Error("UI: cannot open the fallback font " + file.path.string());
        return nullptr;
    }
    auto data = std::make_shared<FallbackFont::Data>();
    data->name = file.path.stem().string();
    data->index = file.index;
    data->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (data->bytes.empty()) {
        Log::Error("UI: the fallback font " + file.path.string() + " is empty");
        return nullptr;
    }
    return data;
}

}  // namespace

void FallbackFont::UseSystemFontFor(std::string language) {
    // Replacing the whole Source drops the cached bytes, but callers still holding the earlier
    // shared pointer keep theirs alive.
    Current() = Source{std::move(language), std::nullopt, false, nullptr};
}

void FallbackFont::UseFile(std::filesystem::path path, int index) {
    Current() = Source{{}, FontFile{std::move(path), index}, false, nullptr};
}

void FallbackFont::Clear() {
    // Marked as loaded with null data, so Get returns null without a lookup.
    Current() = Source{{}, std::nullopt, true, nullptr};
}

std::shared_ptr<const FallbackFont::Data> FallbackFont::Get() {
    Source& s = Current();
    if (s.loaded) return s.data;
    // Set before the work, so a failed lookup or read is not repeated for later glyphs.
    s.loaded = true;
    if (!s.file && !s.language.empty()) s.file = FindFontForLanguage(s.language);
    if (s.file) s.data = Read(*s.file);
    if (s.data)
        Log::Info("UI: glyphs the fonts lack come from " + s.file->path.string() + " (face " +
                  std::to_string(s.data->index) + ")");
    return s.data;
}

}  // namespace engine::ui
