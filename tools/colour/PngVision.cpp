/*
 * Recolours a picture in memory, pixel by pixel, and writes it as a PNG. Simulated colours are
 * cached by their 8-bit RGB value, so the Lab-free lookup replaces the simulation for repeats.
 */
#include "tools/colour/PngVision.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <stb_image.h>
#include <stb_image_write.h>

namespace colour {

bool SimulatePng(const std::string& in, const std::string& out, Vision v) {
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA whatever the file holds, which the 4-byte pixel step and the w * 4
    // row stride below rely on; channels gets the file's own count and is not used.
    unsigned char* pixels = stbi_load(in.c_str(), &w, &h, &channels, 4);
    if (!pixels) return false;
    // Screenshots hold few distinct colours next to their pixel count: each is worked out once.
    std::unordered_map<std::uint32_t, std::array<unsigned char, 3>> seen;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char* p = pixels + 4 * i;
        // Alpha stays out of the key because the simulation takes only colour: pixels that differ
        // in alpha alone share one entry.
        const std::uint32_t key = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        auto [at, fresh] = seen.try_emplace(key);
        if (fresh) {
            const Srgb s = Simulate({p[0] / 255.0, p[1] / 255.0, p[2] / 255.0}, v);
            at->second = {static_cast<unsigned char>(std::lround(s.r * 255.0)),
                          static_cast<unsigned char>(std::lround(s.g * 255.0)),
                          static_cast<unsigned char>(std::lround(s.b * 255.0))};
        }
        p[0] = at->second[0];
        p[1] = at->second[1];
        p[2] = at->second[2];
    }
    const bool written = stbi_write_png(out.c_str(), w, h, 4, pixels, w * 4) != 0;
    stbi_image_free(pixels);
    return written;
}

}  // namespace colour
