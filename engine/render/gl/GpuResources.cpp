/*
 * Sets up the GL state and objects the renderer shares, and picks the texture a picture samples.
 * Create checks the context before it makes any GL object, then builds both programs and a
 * transparent 1 x 1 texture. PictureTexture sends ordinary textures to the upload cache and render
 * targets to the pictures their cameras drew, with the transparent texture as the stand-by.
 */
#include "engine/render/gl/GpuResources.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/GlCheck.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine::gl {

std::unique_ptr<GpuResources> GpuResources::Create() {
    const int version = epoxy_gl_version();
    // The version is ten times the major number plus the minor, so 3.3 reads as 33. An OpenGL ES
    // context is refused whatever its version.
    if (!epoxy_is_desktop_gl() || version < 33) {
        Log::Error("Render: OpenGL 3.3 core is needed; this context offers " +
                   std::to_string(version / 10) + "." + std::to_string(version % 10));
        return nullptr;
    }
    // Rows of RGBA pixels are always 4-byte aligned; say so once for reads and writes.
    GL_CALL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    GL_CALL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
    auto gpu = std::make_unique<GpuResources>();
    gpu->surface = ShaderProgram::Create("surface", ShaderSources::kSurfaceVertex,
                                         ShaderSources::kSurfaceFragment);
    gpu->picture = ShaderProgram::Create("picture", ShaderSources::kPictureVertex,
                                         ShaderSources::kPictureFragment);
    // Returning here destroys `gpu` along with whichever program did build; m_clear is still 0, so
    // the destructor skips it.
    if (!gpu->surface || !gpu->picture) return nullptr;
    // What a camera's picture shows before the camera first draws it.
    const std::uint8_t clear[4] = {0, 0, 0, 0};
    GL_CALL(glGenTextures(1, &gpu->m_clear));
    GL_CALL(glBindTexture(GL_TEXTURE_2D, gpu->m_clear));
    GL_CALL(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear));
    // The default minifying filter expects mipmaps. This texture has none and would be incomplete
    // without this line.
    GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
    GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
    CheckErrors("setting up the renderer");
    return gpu;
}

GpuResources::~GpuResources() {
    if (m_clear) glDeleteTextures(1, &m_clear);
}

GLuint GpuResources::PictureTexture(const Texture* texture, int frame) {
    if (!texture || !texture->IsRenderTarget()) return textures.Get(texture, frame);
    const auto it = cameraTargets.find(texture->Id());
    if (it == cameraTargets.end() || !it->second.target.ResolvedTexture()) return m_clear;
    return it->second.target.ResolvedTexture();
}

// With unusedFrames 60 at frame 100, a target last drawn at frame 40 stays and one from frame 39
// goes.
void GpuResources::EvictCameraTargets(int frame, int unusedFrames) {
    std::erase_if(cameraTargets,
                  [&](const auto& entry) { return frame - entry.second.lastDrawn > unusedFrames; });
}

}  // namespace engine::gl
