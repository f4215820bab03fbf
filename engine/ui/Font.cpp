/*
 * Owns a font file's bytes and opens a face over them for each pixel size asked for. The default
 * font and the resource loader both read a file through LoadFromFile and pass its bytes to
 * FromMemory, which accepts them only if a probe face opens. Faces are cached by size, failures
 * included.
 */
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine::ui {
namespace {

constexpr const char* kSystemDefault = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The size a font is opened at to check that it is one.
constexpr int kProbeSize = 16;

}  // namespace

Font::Font(std::string name, std::vector<std::uint8_t> data)
    : m_name(std::move(name)), m_data(std::move(data)) {}

std::unique_ptr<Font> Font::FromMemory(std::string name, std::vector<std::uint8_t> data) {
    // The bytes move into the font before the probe, because the face reads m_data in place. The
    // probe face stays cached at size 16.
    std::unique_ptr<Font> font(new Font(std::move(name), std::move(data)));
    if (!font->Face(kProbeSize)) return nullptr;
    return font;
}

std::unique_ptr<Font> Font::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("UI: cannot open font file " + path.string());
        return nullptr;
    }
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    return FromMemory(path.stem().string(), std::move(data));
}

Font* Font::Default() {
    // The choice is made once, on the first call: resource roots added later don't change it, and
    // a null result is kept too.
    static std::unique_ptr<Font> font = [] {
        std::filesystem::path path = kSystemDefault;
        if (!Resources::Roots().empty()) {
            if (auto shipped = Resources::Resolve("Fonts/DejaVuSans", {".ttf"})) path = *shipped;
        }
        return LoadFromFile(path);
    }();
    return font.get();
}

void Font::RegisterResourceLoader() {
    Resources::RegisterLoader<Font>({".ttf"},
                                    [](const std::filesystem::path& p) { return LoadFromFile(p); });
}

FontFace* Font::Face(int pixelSize) {
    auto it = m_faces.find(pixelSize);
    if (it == m_faces.end()) {
        // A face that failed stays null, so the failure is reported once.
        it = m_faces.emplace(pixelSize, FontFace::Open(m_data, m_name, pixelSize)).first;
    }
    return it->second.get();
}

}  // namespace engine::ui
