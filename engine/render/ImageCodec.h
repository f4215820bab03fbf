// PNG in and out of the engine's picture layout (RGBA, rows from the bottom up).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class ImageCodec {
public:
    // Decodes PNG bytes (any channel count, made RGBA); nothing when they are not a picture.
    static std::optional<Texture> DecodePng(const std::vector<std::uint8_t>& bytes,
                                            std::string name);
    // Reads only the size from the header of PNG bytes and keeps them in the texture, which
    // decodes them when its pixels are first asked for; nothing when they are not a picture.
    // `source` (the file) names the picture in the line logged should its data be broken.
    static std::optional<Texture> ReadPng(std::vector<std::uint8_t> bytes, std::string name,
                                          std::string source);
    // Writes bottom-up RGBA rows as an upright PNG file; false (and one log line) on failure.
    static bool WritePng(const std::string& path, int width, int height,
                         const std::vector<std::uint8_t>& rgbaBottomUp);
    // Reverses the order of the rows of an RGBA picture.
    static void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height);
};

}  // namespace engine
