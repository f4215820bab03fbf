/*
 * Encodes a canvas as PNG bytes in memory with stb_image_write, whose implementation is compiled
 * here without its stdio writers.
 */
#include "tools/artgen/Png.h"

#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace artgen {

std::vector<std::uint8_t> EncodePng(const Canvas& canvas) {
    const std::vector<std::uint8_t> rgba = canvas.ToRgba8();
    std::vector<std::uint8_t> out;
    // Captures nothing, because stb takes a plain function pointer; `out` arrives through
    // `context` instead.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    if (!stbi_write_png_to_func(append, &out, canvas.Width(), canvas.Height(), 4, rgba.data(),
                                canvas.Width() * 4))
        throw std::runtime_error("artgen: PNG encoding failed");
    return out;
}

}  // namespace artgen
