#include "tools/colour/PngVision.h"

#include <array>
#include <cmath>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

namespace colour {

bool SimulatePng(const std::string& in, const std::string& out, Vision v) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(in.c_str(), &w, &h, &channels, 4);
    if (!pixels) return false;
    // Screenshots hold few distinct colours next to their pixel count: each is worked out once.
    std::vector<std::array<unsigned char, 3>> seen(1 << 24);
    std::vector<bool> known(1 << 24, false);
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char* p = pixels + 4 * i;
        const std::size_t key = (std::size_t(p[0]) << 16) | (std::size_t(p[1]) << 8) | p[2];
        if (!known[key]) {
            const Srgb s = Simulate({p[0] / 255.0, p[1] / 255.0, p[2] / 255.0}, v);
            seen[key] = {static_cast<unsigned char>(std::lround(s.r * 255.0)),
                         static_cast<unsigned char>(std::lround(s.g * 255.0)),
                         static_cast<unsigned char>(std::lround(s.b * 255.0))};
            known[key] = true;
        }
        p[0] = seen[key][0];
        p[1] = seen[key][1];
        p[2] = seen[key][2];
    }
    const bool written = stbi_write_png(out.c_str(), w, h, 4, pixels, w * 4) != 0;
    stbi_image_free(pixels);
    return written;
}

}  // namespace colour
