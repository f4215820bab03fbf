#include "app/EarlyPicture.h"

#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Resources.h"
#include "engine/render/ImageCodec.h"

namespace app {
namespace {

// As the resources' own loader makes it, but with its pixels decoded at once.
std::unique_ptr<engine::Texture> Decode(const std::filesystem::path& file) {
    const auto text = engine::ReadWholeFile(file);
    if (!text) return nullptr;
    const std::vector<std::uint8_t> bytes(text->begin(), text->end());
    auto texture = engine::ImageCodec::DecodePng(bytes, file.stem().string());
    if (!texture) return nullptr;
    return std::make_unique<engine::Texture>(std::move(*texture));
}

}  // namespace

EarlyPicture::EarlyPicture(std::filesystem::path file) {
    try {
        m_decoded =
            std::async(std::launch::async, [file = std::move(file)] { return Decode(file); });
    } catch (const std::system_error&) {
        // No thread to be had: the picture is loaded when the scene asks for it, as ever.
    }
}

EarlyPicture::~EarlyPicture() {
    if (m_decoded.valid()) m_decoded.wait();
}

bool EarlyPicture::Provide(const std::string& resourcePath) {
    if (!m_decoded.valid()) return false;
    std::unique_ptr<engine::Texture> texture = m_decoded.get();
    if (!texture) return false;
    engine::Resources::Provide(resourcePath, std::move(texture));
    return true;
}

}  // namespace app
