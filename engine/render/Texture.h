// Pictures in memory: RGBA, 8 bits a channel, rows from the bottom up (as GL reads them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/UniqueId.h"

namespace engine {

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
    const std::vector<std::uint8_t>& Pixels() const { return m_pixels; }
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
        m_width = width;
        m_height = height;
        m_pixels = std::move(rgba);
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
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
    std::uint64_t m_version = 1;
    UniqueId m_id;
};

}  // namespace engine
