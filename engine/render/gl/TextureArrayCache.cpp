/*
 * Hands out places in GL texture arrays for mesh textures and keeps their pixels current. Get
 * looks up an entry by texture id, and Place finds it a free layer in an array of the same size
 * and sampling, or has NewArray make one. UploadLayer writes only level 0 and queues the layer in
 * its array's dirtyLayers, so FinishUploads must run between the Get calls and the drawing. Evict
 * drops stale entries, then arrays with no layer in use. An array's used flags and the entries
 * pointing at it have to change together.
 */
#include "engine/render/gl/TextureArrayCache.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/GlCheck.h"
#include "engine/render/gl/TextureCache.h"

namespace engine::gl {
namespace {

// An array holds up to this many bytes of level 0 (and never fewer than 4 layers).
constexpr std::size_t kArrayBudgetBytes = 32u << 20;
constexpr int kMaxLayersPerArray = 64;

// A full chain down to 1 x 1 for linear textures: 256 x 64 gives 1 + log2(256) = 9 levels. Nearest
// sampling reads level 0 only, so one level is enough.
int MipLevels(int width, int height, bool linear) {
    if (!linear) return 1;
    return 1 +
           static_cast<int>(std::floor(std::log2(static_cast<double>(std::max(width, height)))));
}

}  // namespace

TextureArrayCache::TextureArrayCache() {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxSize);
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &m_maxLayers);
    // The fallback array is nearest-sampled with a single level, so its layer is never queued for
    // mipmaps. Place and Evict both skip it, which keeps m_white valid for the cache's lifetime.
    m_white = &NewArray(1, 1, false, false, 1);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    UploadLayer(*m_white, 0, white);
    m_white->used[0] = true;
    // The white upload is setup, so it is left out of the count TakeUploadCount reports.
    m_uploads = 0;
}

TextureArrayCache::~TextureArrayCache() {
    for (auto& a : m_arrays)
        glDeleteTextures(1, &a->texture);
    // Both framebuffers are generated in one call, so the first name tells whether either exists.
    if (m_mipFramebuffers[0]) glDeleteFramebuffers(2, m_mipFramebuffers);
}

bool TextureArrayCache::Usable(const Texture& t) {
    if (!HasValidPixels(t)) return false;
    if (t.Width() <= m_maxSize && t.Height() <= m_maxSize) return true;
    // insert reports true only for an id not seen before, so an oversized texture is logged once
    // rather than at every Get.
    if (m_refused.insert(t.Id()).second)
        Log::Error("Render: the texture " + t.name + " (" + std::to_string(t.Width()) + " x " +
                   std::to_string(t.Height()) + ") is larger than this GPU can hold");
    return false;
}

TextureArrayCache::Slot TextureArrayCache::Get(const Texture* texture, int frame) {
    if (!texture || !Usable(*texture)) return Slot{m_white->texture, 0.0f};
    // A new id gets an empty entry whose null array fails the fit test below, so first use and a
    // change of size or sampling take the same path.
    Entry& e = m_entries[texture->Id()];
    e.lastUsed = frame;
    const bool fits =
        e.array && e.array->width == texture->Width() && e.array->height == texture->Height() &&
        e.array->linear == texture->filterLinear && e.array->repeat == texture->repeat;
    if (!fits) {
        // Release must come first: it nulls e.array, which Place tests to tell whether its search
        // found a free layer.
        Release(e);
        Place(e, *texture);
    } else if (e.version != texture->Version()) {
        UploadLayer(*e.array, e.layer, texture->Pixels().data());
        e.version = texture->Version();
    }
    return Slot{e.array->texture, static_cast<float>(e.layer)};
}

void TextureArrayCache::Place(Entry& e, const Texture& t) {
    for (auto& a : m_arrays) {
        if (a.get() == m_white || a->width != t.Width() || a->height != t.Height() ||
            a->linear != t.filterLinear || a->repeat != t.repeat)
            continue;
        const auto free = std::find(a->used.begin(), a->used.end(), false);
        if (free == a->used.end()) continue;
        e.array = a.get();
        e.layer = static_cast<int>(free - a->used.begin());
        break;
    }
    if (!e.array) {
        const std::size_t bytes = static_cast<std::size_t>(t.Width()) * t.Height() * 4;
        // As many layers as the budget allows, within 4 to 64 or the GPU's limit if lower. At 256
        // x 256 a layer is 256 KiB, so 128 would fit and 64 are made; at 2048 x 2048 only 2 would
        // fit and 4 are made.
        const int layers = std::clamp(static_cast<int>(kArrayBudgetBytes / bytes), 4,
                                      std::min(kMaxLayersPerArray, std::max(m_maxLayers, 4)));
        e.array = &NewArray(t.Width(), t.Height(), t.filterLinear, t.repeat, layers);
        e.layer = 0;
    }
    e.array->used[static_cast<std::size_t>(e.layer)] = true;
    UploadLayer(*e.array, e.layer, t.Pixels().data());
    e.version = t.Version();
}

void TextureArrayCache::Release(Entry& e) {
    if (e.array) e.array->used[static_cast<std::size_t>(e.layer)] = false;
    e.array = nullptr;
}

TextureArrayCache::Array& TextureArrayCache::NewArray(int width, int height, bool linear,
                                                      bool repeat, int layers) {
    auto a = std::make_unique<Array>();
    a->width = width;
    a->height = height;
    a->linear = linear;
    a->repeat = repeat;
    a->levels = MipLevels(width, height, linear);
    a->used.assign(static_cast<std::size_t>(layers), false);
    GL_CALL(glGenTextures(1, &a->texture));
    GL_CALL(glBindTexture(GL_TEXTURE_2D_ARRAY, a->texture));
    for (int level = 0; level < a->levels; ++level) {
        // Null data reserves storage for every layer at this level; the contents are undefined
        // until uploaded or filtered.
        GL_CALL(glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_SRGB8_ALPHA8,
                             std::max(width >> level, 1), std::max(height >> level, 1), layers, 0,
                             GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
    }
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    GL_CALL(glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, a->levels - 1));
    GL_CALL(glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER,
                            linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST));
    GL_CALL(glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER,
                            linear ? GL_LINEAR : GL_NEAREST));
    GL_CALL(glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, wrap));
    GL_CALL(glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, wrap));
    // The vector holds pointers, so its growth moves no Array, and the references and Entry::array
    // pointers handed out stay good.
    m_arrays.push_back(std::move(a));
    return *m_arrays.back();
}

// Expects width x height x 4 bytes matching the array's size, and leaves the array bound on the
// active texture unit.
void TextureArrayCache::UploadLayer(Array& a, int layer, const std::uint8_t* rgba) {
    GL_CALL(glBindTexture(GL_TEXTURE_2D_ARRAY, a.texture));
    GL_CALL(glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, a.width, a.height, 1, GL_RGBA,
                            GL_UNSIGNED_BYTE, rgba));
    // A layer uploaded twice before FinishUploads is queued once, so it is filtered once, from its
    // latest pixels.
    if (a.levels > 1 &&
        std::find(a.dirtyLayers.begin(), a.dirtyLayers.end(), layer) == a.dirtyLayers.end())
        a.dirtyLayers.push_back(layer);
    ++m_uploads;
}

void TextureArrayCache::FinishUploads() {
    const bool any = std::any_of(m_arrays.begin(), m_arrays.end(),
                                 [](const auto& a) { return !a->dirtyLayers.empty(); });
    if (!any) return;
    if (!m_mipFramebuffers[0]) GL_CALL(glGenFramebuffers(2, m_mipFramebuffers));
    GLint read = 0;
    GLint draw = 0;
    GL_CALL(glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read));
    GL_CALL(glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw));
    const bool scissor = glIsEnabled(GL_SCISSOR_TEST);
    const bool srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
    // A blit is clipped by the scissor test, so one left on would leave parts of the smaller
    // levels unwritten.
    GL_CALL(glDisable(GL_SCISSOR_TEST));
    // Filtered in linear light and stored back in sRGB, as the array's own mipmaps are made.
    GL_CALL(glEnable(GL_FRAMEBUFFER_SRGB));
    GL_CALL(glBindFramebuffer(GL_READ_FRAMEBUFFER, m_mipFramebuffers[0]));
    GL_CALL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_mipFramebuffers[1]));
    for (auto& a : m_arrays) {
        for (const int layer : a->dirtyLayers)
            MakeLayerMipmaps(*a, layer);
        a->dirtyLayers.clear();
    }
    // A texture still attached to an unbound framebuffer keeps its memory after glDeleteTextures,
    // so detaching lets Evict really free arrays.
    GL_CALL(glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, 0, 0, 0));
    GL_CALL(glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, 0, 0, 0));
    GL_CALL(glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read)));
    GL_CALL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw)));
    if (scissor) GL_CALL(glEnable(GL_SCISSOR_TEST));
    if (!srgb) GL_CALL(glDisable(GL_FRAMEBUFFER_SRGB));
}

void TextureArrayCache::MakeLayerMipmaps(const Array& a, int layer) {
    // Levels go in ascending order because each reads the one just written. Sizes stop at 1: for
    // 256 x 64, level 7 is 2 x 1 and level 8 is 1 x 1.
    for (int level = 1; level < a.levels; ++level) {
        GL_CALL(glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, a.texture,
                                          level - 1, layer));
        GL_CALL(glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, a.texture,
                                          level, layer));
        const int fromWidth = std::max(a.width >> (level - 1), 1);
        const int fromHeight = std::max(a.height >> (level - 1), 1);
        GL_CALL(glBlitFramebuffer(0, 0, fromWidth, fromHeight, 0, 0, std::max(a.width >> level, 1),
                                  std::max(a.height >> level, 1), GL_COLOR_BUFFER_BIT, GL_LINEAR));
    }
}

void TextureArrayCache::Evict(int frame, int unusedFrames) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // With unusedFrames 60, an entry last used in frame 100 survives frame 160 and goes in
        // frame 161.
        if (frame - it->second.lastUsed <= unusedFrames) {
            ++it;
            continue;
        }
        Release(it->second);
        it = m_entries.erase(it);
    }
    // Arrays left without a layer in use give their memory back.
    std::erase_if(m_arrays, [&](const std::unique_ptr<Array>& a) {
        // Entries were released above, so an array with no used layer has no entry pointing at it
        // and can be deleted.
        if (a.get() == m_white || std::find(a->used.begin(), a->used.end(), true) != a->used.end())
            return false;
        glDeleteTextures(1, &a->texture);
        return true;
    });
}

int TextureArrayCache::TakeUploadCount() {
    const int n = m_uploads;
    m_uploads = 0;
    return n;
}

}  // namespace engine::gl
