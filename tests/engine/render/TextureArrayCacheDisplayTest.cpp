// The mesh textures' arrays on a real GL context (run under xvfb-run; skips without a display).
// A layer's mipmaps are made for that layer alone: they must be what glGenerateMipmap makes of
// the same picture, and the other layers must keep theirs.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/platform/SdlBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/TextureArrayCache.h"
#include "tests/engine/platform/DisplayStackLeaks.h"

namespace {

using namespace engine;

constexpr int kSize = 64;  // 7 levels
constexpr int kLevels = 7;

// A picture with detail at every scale (so every level differs) and see-through parts.
std::vector<std::uint8_t> Pattern(int seed) {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            px.push_back(static_cast<std::uint8_t>((x * 37 + y * 11 + seed * 53) & 255));
            px.push_back(static_cast<std::uint8_t>(((x ^ y) * 7 + seed * 29) & 255));
            px.push_back(static_cast<std::uint8_t>((x * y + seed) & 255));
            px.push_back(static_cast<std::uint8_t>((x / 8 + y / 8) % 2 ? 255 : 96));
        }
    }
    return px;
}

// Every level of every layer of the array bound to GL_TEXTURE_2D_ARRAY.
std::vector<std::vector<std::uint8_t>> Levels(GLuint array, int layers) {
    glBindTexture(GL_TEXTURE_2D_ARRAY, array);
    std::vector<std::vector<std::uint8_t>> levels;
    for (int level = 0; level < kLevels; ++level) {
        const int side = kSize >> level;
        levels.emplace_back(static_cast<std::size_t>(side * side * 4 * layers));
        glGetTexImage(GL_TEXTURE_2D_ARRAY, level, GL_RGBA, GL_UNSIGNED_BYTE, levels.back().data());
    }
    return levels;
}

// One layer's part of Levels().
std::vector<std::uint8_t> Layer(const std::vector<std::uint8_t>& level, int layer, int layers) {
    const std::size_t size = level.size() / static_cast<std::size_t>(layers);
    const auto first = level.begin() + static_cast<std::ptrdiff_t>(size * layer);
    return {first, first + static_cast<std::ptrdiff_t>(size)};
}

// The mipmaps glGenerateMipmap makes of `rgba` in a one-layer sRGB array.
std::vector<std::vector<std::uint8_t>> Reference(const std::vector<std::uint8_t>& rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_SRGB8_ALPHA8, kSize, kSize, 1, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    auto levels = Levels(texture, 1);
    glDeleteTextures(1, &texture);
    return levels;
}

class TextureArrayCacheDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: DISPLAY is not set";
        SdlBackendConfig sdl;
        sdl.width = 64;
        sdl.height = 64;
        sdl.hidden = true;
        testsupport::DisplayStackLeaks quiet;
        m_backend = SdlBackend::Create(sdl);
        if (!m_backend) GTEST_SKIP() << "no display: no window with an OpenGL 3.3 context";
    }
    void TearDown() override {
        testsupport::DisplayStackLeaks quiet;
        m_backend.reset();
    }

    std::unique_ptr<SdlBackend> m_backend;
};

TEST_F(TextureArrayCacheDisplayTest, ALayersMipmapsAreGlsOwnAndLeaveTheOtherLayersAlone) {
    gl::TextureArrayCache cache;
    const Texture first("first", kSize, kSize, Pattern(1));
    const Texture second("second", kSize, kSize, Pattern(2));
    const auto a = cache.Get(&first, 0);
    cache.FinishUploads();
    GLint layers = 0;
    glBindTexture(GL_TEXTURE_2D_ARRAY, a.array);
    glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, 0, GL_TEXTURE_DEPTH, &layers);
    ASSERT_GE(layers, 2);
    const auto before = Levels(a.array, layers);
    // A mark in the first layer's second level: filtering the whole array down again (what
    // costs a frame on a CPU renderer) would wipe it.
    const std::vector<std::uint8_t> mark(static_cast<std::size_t>(kSize / 2 * kSize / 2 * 4), 7);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 1, 0, 0, static_cast<GLint>(a.layer), kSize / 2, kSize / 2,
                    1, GL_RGBA, GL_UNSIGNED_BYTE, mark.data());

    const auto b = cache.Get(&second, 0);
    ASSERT_EQ(b.array, a.array) << "textures of one size share an array";
    ASSERT_NE(b.layer, a.layer);
    // Drawing leaves its framebuffer and scissor bound; the mipmaps must not disturb them.
    GLuint frame = 0;
    glGenFramebuffers(1, &frame);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glEnable(GL_SCISSOR_TEST);
    cache.FinishUploads();
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), frame);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), frame);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(glIsEnabled(GL_FRAMEBUFFER_SRGB));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &frame);

    const auto after = Levels(a.array, layers);
    const auto firstReference = Reference(first.Pixels());
    const auto secondReference = Reference(second.Pixels());
    const int firstLayer = static_cast<int>(a.layer);
    const int secondLayer = static_cast<int>(b.layer);
    for (int level = 0; level < kLevels; ++level) {
        SCOPED_TRACE(level);
        const auto l = static_cast<std::size_t>(level);
        EXPECT_EQ(Layer(before[l], firstLayer, layers), firstReference[l]);
        EXPECT_EQ(Layer(after[l], firstLayer, layers), level == 1 ? mark : firstReference[l]);
        EXPECT_EQ(Layer(after[l], secondLayer, layers), secondReference[l]);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
