#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"

namespace engine {

void Texture::DecodeEncoded() const {
    // Taken out first: whatever the outcome, the bytes are decoded once and then freed, so a
    // broken picture logs one line however often its pixels are asked for.
    const std::vector<std::uint8_t> encoded = std::move(m_encoded);
    m_encoded = std::vector<std::uint8_t>();
    auto decoded = ImageCodec::DecodePng(encoded, name);
    // The size was promised from the header; pixels of any other size would not fit it.
    if (!decoded || decoded->m_width != m_width || decoded->m_height != m_height) {
        Log::Error("Render: cannot decode the picture " + m_source + ": its data is broken");
        return;
    }
    m_pixels = std::move(decoded->m_pixels);
}

}  // namespace engine
