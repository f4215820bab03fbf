/*
 * Mirrors each engine texture in a 2D GL texture of its own, without mipmaps. Get does the work on
 * demand: it uploads when the version moved on, reapplies sampling when just the flags changed,
 * and stamps the frame that Evict later compares. Creating, using and destroying the cache need a
 * current GL context.
 */
#include "engine/render/gl/TextureCache.h"

#include "engine/render/gl/GlCheck.h"

namespace engine::gl {

// Four bytes a pixel: 2 x 3 needs exactly 24. The cast comes first so that the product is not
// computed in int.
bool HasValidPixels(const Texture& texture) {
    return texture.Width() > 0 && texture.Height() > 0 &&
           texture.Pixels().size() ==
               static_cast<std::size_t>(texture.Width()) * texture.Height() * 4;
}

bool HasNothingToShow(const Texture* texture) {
    return texture && !texture->IsRenderTarget() && !HasValidPixels(*texture);
}

TextureCache::TextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    GL_CALL(glGenTextures(1, &m_white));
    GL_CALL(glBindTexture(GL_TEXTURE_2D, m_white));
    GL_CALL(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white));
    // GL's default minifying filter expects mipmaps; with a single level the texture would be
    // incomplete and not sample as white.
    GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
    GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
}

TextureCache::~TextureCache() {
    for (auto& [id, e] : m_entries)
        glDeleteTextures(1, &e.texture);
    glDeleteTextures(1, &m_white);
}

GLuint TextureCache::Get(const Texture* texture, int frame) {
    if (!texture || !HasValidPixels(*texture)) return m_white;
    Entry& e = m_entries[texture->Id()];
    e.lastUsed = frame;
    if (e.texture == 0 || e.version != texture->Version()) Upload(e, *texture);
    if (e.linear != texture->filterLinear || e.repeat != texture->repeat)
        ApplySampling(e, *texture);
    return e.texture;
}

void TextureCache::Upload(Entry& e, const Texture& t) {
    if (e.texture == 0) GL_CALL(glGenTextures(1, &e.texture));
    GL_CALL(glBindTexture(GL_TEXTURE_2D, e.texture));
    // A new entry is 0 x 0, which no valid texture matches, so the first upload allocates storage
    // and later ones of equal size reuse it.
    if (e.width == t.Width() && e.height == t.Height()) {
        GL_CALL(glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.Width(), t.Height(), GL_RGBA,
                                GL_UNSIGNED_BYTE, t.Pixels().data()));
    } else {
        GL_CALL(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, t.Pixels().data()));
    }
    // Needed even when the flags look unchanged: a new GL texture has GL's defaults, while a new
    // Entry already says linear and clamped, so the check in Get would skip it.
    ApplySampling(e, t);
    e.version = t.Version();
    e.width = t.Width();
    e.height = t.Height();
    ++m_uploads;
}

void TextureCache::ApplySampling(Entry& e, const Texture& t) {
    GL_CALL(glBindTexture(GL_TEXTURE_2D, e.texture));
    const GLint filter = t.filterLinear ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter));
    GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter));
    GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap));
    GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap));
    e.linear = t.filterLinear;
    e.repeat = t.repeat;
}

// With `unusedFrames` 0, what was used in `frame` itself still stays.
void TextureCache::Evict(int frame, int unusedFrames) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (frame - it->second.lastUsed <= unusedFrames) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.texture);
        it = m_entries.erase(it);
    }
}

int TextureCache::TakeUploadCount() {
    const int n = m_uploads;
    m_uploads = 0;
    return n;
}

}  // namespace engine::gl
