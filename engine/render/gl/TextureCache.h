// GL textures for pictures (sprites and UI), one for each engine Texture, made on first use and
// made again when the texture's Version() moves on. Textures unused for a while are dropped, so
// pictures the game has freed do not pin GPU memory.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine::gl {

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture for `texture` (plain white for null or a texture without valid pixels, so
    // nothing is ever read past the end of its pixels).
    GLuint Get(const Texture* texture, int frame);
    // Drops what has not been used for `unusedFrames` frames.
    void Evict(int frame, int unusedFrames);
    // Uploads since the last call.
    int TakeUploadCount();

private:
    struct Entry {
        GLuint texture = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        int lastUsed = 0;
        bool linear = true;
        bool repeat = false;
    };

    void Upload(Entry& entry, const Texture& texture);
    void ApplySampling(Entry& entry, const Texture& texture);

    std::unordered_map<std::uint64_t, Entry> m_entries;
    GLuint m_white = 0;
    int m_uploads = 0;
};

// Whether the texture's pixels match its size (and it has any).
bool HasValidPixels(const Texture& texture);
// Whether a picture has nothing to show: a texture without valid pixels, such as a file whose
// data turned out broken when first decoded. Sprites and UI graphics draw nothing for it (a mesh
// keeps its plain colour). Null means plain white and a camera's picture lives on the GPU, so
// neither counts. Asking decodes a picture still waiting for its first use.
bool HasNothingToShow(const Texture* texture);

}  // namespace engine::gl
