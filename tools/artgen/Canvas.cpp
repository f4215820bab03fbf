/*
 * Draws into premultiplied float pixels and turns the result into straight-alpha bytes. Blend,
 * Composite and Place share one rule: the source is added to the destination scaled by one minus
 * the source alpha, so later calls land on top of earlier ones. Place reads its picture through
 * Sample, which interpolates, while Composite takes pixels one to one. Colour is divided by alpha
 * only in ToRgba8, after which BledColours fills in the pixels that have none.
 */
#include "tools/artgen/Canvas.h"

#include <cassert>

namespace artgen {

namespace {

std::uint8_t ToByte(float v) {
    // Rounds to nearest instead of truncating: 0.5 gives 127.5 and becomes 128.
    return std::uint8_t(std::lround(Clamp01(v) * 255.0f));
}

// Straight colours of the visible pixels; transparent ones filled from their neighbours.
std::vector<Vec3> BledColours(const std::vector<std::uint8_t>& alpha, std::vector<Vec3> rgb,
                              int width, int height) {
    std::vector<bool> known(alpha.size());
    for (std::size_t i = 0; i < alpha.size(); ++i)
        known[i] = alpha[i] > 0;
    // Each pass carries colour one pixel further, diagonals included, so it reaches four pixels
    // beyond the visible ones. Pixels further out keep the colour the caller passed in.
    constexpr int kPasses = 4;
    for (int pass = 0; pass < kPasses; ++pass) {
        // Pixels filled in this pass become sources only in the next one. Marking them in `known`
        // at once would smear colour along the scan direction.
        std::vector<bool> next = known;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::size_t i = std::size_t(y) * width + x;
                if (known[i]) continue;
                Vec3 sum(0.0f);
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const std::size_t j = std::size_t(ny) * width + nx;
                        if (!known[j]) continue;
                        sum += rgb[j];
                        ++count;
                    }
                }
                if (count == 0) continue;
                rgb[i] = sum / float(count);
                next[i] = true;
            }
        }
        known = std::move(next);
    }
    return rgb;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(std::size_t(width) * height, Vec4(0.0f)) {
    assert(width > 0 && height > 0);
}

void Canvas::Blend(int x, int y, Color straight, float coverage) {
    const float a = Clamp01(straight.a * coverage);
    // Returns before At, so a pixel without coverage is not even indexed.
    if (a <= 0.0f) return;
    Vec4& dst = At(x, y);
    // Half-covered opaque white over opaque black: a is 0.5, the colour becomes 0.5 + 0 and the
    // alpha 0.5 + 0.5 = 1.
    dst = Vec4(Vec3(straight) * a, a) + dst * (1.0f - a);
}

void Canvas::Composite(const Canvas& layer, float opacity) {
    assert(layer.m_width == m_width && layer.m_height == m_height);
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        // Opacity scales all four channels, which keeps the colour premultiplied.
        const Vec4 src = layer.m_pixels[i] * opacity;
        m_pixels[i] = src + m_pixels[i] * (1.0f - src.a);
    }
}

void Canvas::Place(const Canvas& picture, Vec2 origin, Vec2 size, float opacity) {
    // Rounds outwards and clips to this canvas, so the rectangle may hang over the edges; the test
    // on `local` then drops pixels whose centres fall outside it.
    const int x0 = std::max(0, int(std::floor(origin.x)));
    const int y0 = std::max(0, int(std::floor(origin.y)));
    const int x1 = std::min(m_width, int(std::ceil(origin.x + size.x)));
    const int y1 = std::min(m_height, int(std::ceil(origin.y + size.y)));
    const Vec2 scale = Vec2(picture.m_width, picture.m_height) / size;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 local = (Vec2(x + 0.5f, y + 0.5f) - origin) * scale;
            if (local.x < 0 || local.y < 0 || local.x > picture.m_width ||
                local.y > picture.m_height)
                continue;
            const Vec4 src = picture.Sample(local) * opacity;
            Vec4& dst = At(x, y);
            dst = src + dst * (1.0f - src.a);
        }
    }
}

Vec4 Canvas::Sample(Vec2 p) const {
    // Subtracting 0.5 puts pixel centres on whole numbers: p.x = 2.0 gives 1.5, an even mix of
    // columns 1 and 2.
    const float fx = std::clamp(p.x - 0.5f, 0.0f, float(m_width - 1));
    const float fy = std::clamp(p.y - 0.5f, 0.0f, float(m_height - 1));
    const int x0 = int(fx), y0 = int(fy);
    // On the last column or row the second neighbour would lie outside the picture, so it repeats
    // the first.
    const int x1 = std::min(x0 + 1, m_width - 1), y1 = std::min(y0 + 1, m_height - 1);
    const float tx = fx - float(x0), ty = fy - float(y0);
    const Vec4 top = glm::mix(At(x0, y0), At(x1, y0), tx);
    const Vec4 bottom = glm::mix(At(x0, y1), At(x1, y1), tx);
    return glm::mix(top, bottom, ty);
}

Canvas Canvas::Downsampled(int factor) const {
    assert(m_width % factor == 0 && m_height % factor == 0);
    Canvas out(m_width / factor, m_height / factor);
    const float norm = 1.0f / float(factor * factor);
    for (int y = 0; y < out.m_height; ++y) {
        for (int x = 0; x < out.m_width; ++x) {
            Vec4 sum(0.0f);
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                    sum += At(x * factor + dx, y * factor + dy);
            // Averaging premultiplied values weights colour by alpha, so clear pixels add none of
            // their own.
            out.At(x, y) = sum * norm;
        }
    }
    return out;
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> alpha(m_pixels.size());
    std::vector<Vec3> rgb(m_pixels.size(), Vec3(1.0f));
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        const Vec4& p = m_pixels[i];
        alpha[i] = ToByte(p.a);
        // Tests the rounded byte, not p.a: an alpha too faint to store counts as transparent,
        // which also avoids dividing by nearly zero.
        if (alpha[i] > 0) rgb[i] = Vec3(p) / p.a;
    }
    rgb = BledColours(alpha, std::move(rgb), m_width, m_height);
    std::vector<std::uint8_t> bytes(m_pixels.size() * 4);
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        bytes[i * 4 + 0] = ToByte(rgb[i].r);
        bytes[i * 4 + 1] = ToByte(rgb[i].g);
        bytes[i * 4 + 2] = ToByte(rgb[i].b);
        bytes[i * 4 + 3] = alpha[i];
    }
    return bytes;
}

}  // namespace artgen
