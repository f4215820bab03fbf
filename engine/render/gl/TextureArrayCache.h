// Textures of meshes, kept as layers of sRGB texture arrays: every texture of one size (and
// sampling) shares an array, so bodies that differ only by their number texture still draw in
// one instanced call, each instance naming its layer. Layers are given on first use, filled
// again when the texture's Version() moves on, and handed back when unused for a while.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::gl {

class TextureArrayCache {
public:
    struct Slot {
        GLuint array = 0;
        float layer = 0.0f;
    };

    TextureArrayCache();
    ~TextureArrayCache();
    TextureArrayCache(const TextureArrayCache&) = delete;
    TextureArrayCache& operator=(const TextureArrayCache&) = delete;

    // Where `texture` lives (a white layer for null or unusable textures).
    Slot Get(const Texture* texture, int frame);
    // Whether `array` is the plain white one (nothing worth sampling).
    bool IsPlainWhite(GLuint array) const { return array == m_white->texture; }
    // Refreshes the mipmaps of the layers that changed; call before drawing with them. Only
    // those layers are filtered down: generating the whole array's mipmaps anew costs a frame
    // on a renderer that runs on the CPU (over 100 ms for 64 layers of 256 x 256 on llvmpipe)
    // each time a body shows a texture for the first time.
    void FinishUploads();
    void Evict(int frame, int unusedFrames);
    int TakeUploadCount();

private:
    struct Array {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
        bool linear = true;
        bool repeat = false;
        int levels = 1;
        std::vector<bool> used;
        std::vector<int> dirtyLayers;  // uploaded since their mipmaps were made
    };
    struct Entry {
        Array* array = nullptr;
        int layer = 0;
        std::uint64_t version = 0;
        int lastUsed = 0;
    };

    bool Usable(const Texture& texture);
    void Place(Entry& entry, const Texture& texture);
    void Release(Entry& entry);
    Array& NewArray(int width, int height, bool linear, bool repeat, int layers);
    void UploadLayer(Array& array, int layer, const std::uint8_t* rgba);
    // Filters each level of `layer` down from the one above it, as glGenerateMipmap would.
    void MakeLayerMipmaps(const Array& array, int layer);

    std::vector<std::unique_ptr<Array>> m_arrays;
    std::unordered_map<std::uint64_t, Entry> m_entries;
    std::unordered_set<std::uint64_t> m_refused;
    Array* m_white = nullptr;
    GLint m_maxSize = 0;
    GLint m_maxLayers = 0;
    int m_uploads = 0;
    // Read and draw framebuffers for filtering a layer's levels.
    GLuint m_mipFramebuffers[2] = {0, 0};
};

}  // namespace engine::gl
