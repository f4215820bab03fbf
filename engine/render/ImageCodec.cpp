#include "engine/render/ImageCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>

#include "engine/core/FileReplacement.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Written as every file the game writes: whole under a temporary name, then renamed over the
// old picture; a device or a pipe named as the output is written into.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                std::string& error) {
    FileReplacement file(path, FileReplacement::Links::Follow, FileReplacement::Devices::WriteInto);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (file.Write(text) && file.Commit()) return true;
    error = file.Error().reason;
    return false;
}

}  // namespace

std::optional<Texture> ImageCodec::DecodePng(const std::vector<std::uint8_t>& bytes,
                                             std::string name) {
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
    // and is not used.
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    // Copied so that stb's buffer can be freed at once. The cast makes the product a size_t, where
    // int could overflow on a large picture.
    std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    // PNG rows run top-down; the engine keeps pictures as GL reads them, bottom-up.
    FlipRows(rgba, w, h);
    return Texture(std::move(name), w, h, std::move(rgba));
}

std::optional<Texture> ImageCodec::ReadPng(std::vector<std::uint8_t> bytes, std::string name,
                                           std::string source) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    // Reads the dimensions without unpacking pixels, so damage further on in the data can go
    // unnoticed here.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) ||
        w <= 0 || h <= 0)
        return std::nullopt;
    Texture texture(std::move(name), w, h, {});
    texture.m_encoded = std::move(bytes);
    texture.m_source = std::move(source);
    return texture;
}

bool ImageCodec::WritePng(const std::string& path, int width, int height,
                          const std::vector<std::uint8_t>& rgbaBottomUp) {
    // The size must match exactly, as the encoder reads width * height * 4 bytes: a 2 by 3 picture
    // needs 24.
    if (width <= 0 || height <= 0 ||
        rgbaBottomUp.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Error("Render: cannot write " + path + ": the picture has no pixels");
        return false;
    }
    std::vector<std::uint8_t> upright = rgbaBottomUp;
    FlipRows(upright, width, height);
    // Encoded in memory and written here, not by stb's own file writer, which does not check
    // its writes: a full disk would leave a cut picture reported as saved.
    std::vector<std::uint8_t> png;
    // Captures nothing, so it converts to the plain function pointer stb expects; `png` arrives
    // through `context`. stb may call it several times, hence the appending.
    const auto collect = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(collect, &png, width, height, 4, upright.data(), width * 4)) {
        Log::Error("Render: cannot encode " + path);
        return false;
    }
    std::string error;
    if (!WriteBytes(path, png, error)) {
        Log::Error("Render: cannot write " + path + ": " + error);
        return false;
    }
    return true;
}

void ImageCodec::FlipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // A buffer too short for the given size is left as it is, since the swaps would run past its
    // end.
    if (rgba.size() < row * static_cast<std::size_t>(height)) return;
    // Each row changes places with its mirror: of 5 rows, 0 swaps with 4 and 1 with 3, while row 2
    // stays. Going the full height would swap everything back.
    for (int y = 0; y < height / 2; ++y) {
        auto top = rgba.begin() + static_cast<std::ptrdiff_t>(row * y);
        auto bottom = rgba.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y));
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(row), bottom);
    }
}

}  // namespace engine
