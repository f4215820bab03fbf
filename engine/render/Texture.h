// Pictures in memory: RGBA, 8 bits a channel, rows from the bottom up (as GL reads them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/UniqueId.h"

namespace engine {

class ImageCodec;

class Texture {
public:
    Texture() = default;
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
        : name(std::move(name)), m_width(width), m_height(height), m_pixels(std::move(rgba)) {}

    std::string name;
    // Linear filtering and clamped edges unless set otherwise.
    bool filterLinear = true;
    bool repeat = false;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // A picture read from a file is decoded here, the first time its pixels are asked for; when
    // its data turns out broken there are none (and one log line names it).
    const std::vector<std::uint8_t>& Pixels() const {
        if (!m_encoded.empty()) DecodeEncoded();
        return m_pixels;
    }
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
        m_width = width;
        m_height = height;
        m_pixels = std::move(rgba);
        // The file's bytes would otherwise be decoded over these pixels on the next request.
        m_encoded = std::vector<std::uint8_t>();
        ++m_version;
    }
    // Bumped whenever the pixels change, so a renderer knows to upload them again.
    std::uint64_t Version() const { return m_version; }
    // Names this texture in the renderer's caches; a copy is another texture.
    std::uint64_t Id() const { return m_id.Value(); }

    // Renderer-side cache: the GPU object holding these pixels, or 0.
    mutable std::uint32_t gpuHandle = 0;
    mutable std::uint64_t gpuVersion = 0;

    // Whether a camera draws this texture (a RenderTexture): its pixels live on the GPU only.
    bool IsRenderTarget() const { return m_renderTarget; }

protected:
    bool m_renderTarget = false;

private:
    // ImageCodec::ReadPng makes the textures whose pixels wait in m_encoded.
    friend class ImageCodec;
    void DecodeEncoded() const;

    int m_width = 0;
    int m_height = 0;
    // A picture loaded from a file keeps the file's bytes (its size read from the header) and
    // decodes them into m_pixels on the first Pixels(), then drops them: sprites and layout need
    // only the size, so a headless run never decodes a picture at all. A const request fills
    // them in, hence mutable; pictures are used on the main thread only, so nothing locks this.
    mutable std::vector<std::uint8_t> m_encoded;
    mutable std::vector<std::uint8_t> m_pixels;
    // The file, for the line logged when its data cannot be decoded.
    std::string m_source;
    std::uint64_t m_version = 1;
    UniqueId m_id;
};

}  // namespace engine
