// A TrueType font resource. Text asks it for a face at a pixel size; each face keeps its own glyph
// atlas. Fonts load from the assets as "Fonts/<name>" (a .ttf file) once the loader is
// registered, which the EventSystem does:
//
//     auto* font = engine::Resources::Load<engine::ui::Font>("Fonts/DejaVuSans-Bold");
//     label.SetFont(font ? font : engine::ui::Font::Default());
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/FontFace.h"

namespace engine::ui {

class Font {
public:
    // DejaVu Sans: the copy shipped in the assets, else the system's. Null (with a log line)
    // only when neither can be read.
    static Font* Default();
    // Null, with a log line, when the file is missing or not a font.
    static std::unique_ptr<Font> LoadFromFile(const std::filesystem::path& path);
    static std::unique_ptr<Font> FromMemory(std::string name, std::vector<std::uint8_t> data);
    // Lets Resources::Load<Font>("Fonts/...") read .ttf files.
    static void RegisterResourceLoader();

    const std::string& Name() const { return m_name; }
    // The face at that size, opened on first use; null (logged once) when it cannot open.
    FontFace* Face(int pixelSize);

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    Font(std::string name, std::vector<std::uint8_t> data);

    std::string m_name;
    // Faces read from this buffer, so it is declared first and outlives them.
    std::vector<std::uint8_t> m_data;
    std::map<int, std::unique_ptr<FontFace>> m_faces;
};

}  // namespace engine::ui
