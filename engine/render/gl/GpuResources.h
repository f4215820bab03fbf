// Everything the renderer keeps on the GPU: its programs, the caches of textures and meshes,
// the streamed picture geometry and the frame's render target. Made once a GL 3.3 context is
// current; its parts free their GL objects while that context still is (before the window
// closes).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/PictureBuffer.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/TextureArrayCache.h"
#include "engine/render/gl/TextureCache.h"

namespace engine::gl {

struct GpuResources {
    GpuResources() = default;
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // Null (and one log line) when the current context is older than GL 3.3 core or a program
    // does not build.
    static std::unique_ptr<GpuResources> Create();

    // The surface program of each SurfaceVariant.
    std::unique_ptr<ShaderProgram> surfaces[kSurfaceVariants];
    std::unique_ptr<ShaderProgram> picture;
    TextureCache textures;
    TextureArrayCache arrays;
    MeshCache meshes;
    PictureBuffer pictures;
    // The frame: what the window shows and screenshots read.
    RenderTarget target;
    // Where the scene is drawn when it is drawn smaller than the frame (then scaled up into
    // `target`, the UI drawn over it there); empty otherwise.
    RenderTarget scene;

    // The pictures cameras draw into, by the RenderTexture's id.
    struct CameraTarget {
        RenderTarget target;
        int lastDrawn = 0;  // the last frame it was in use
        // What it was last drawn from, and the frames it was not drawn again since.
        bool drawn = false;
        std::uint64_t digest = 0;
        int unchanged = 0;
    };
    std::unordered_map<std::uint64_t, CameraTarget> cameraTargets;

    // The GL texture a picture (sprite or UI) samples: a camera's picture for a RenderTexture
    // drawn so far (transparent before its first frame), else the uploaded texture.
    GLuint PictureTexture(const Texture* texture, int frame);
    // Frees the pictures of cameras that have not drawn for `unusedFrames` frames.
    void EvictCameraTargets(int frame, int unusedFrames);

private:
    GLuint m_clear = 0;
};

}  // namespace engine::gl
