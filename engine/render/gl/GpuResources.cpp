#include "engine/render/gl/GpuResources.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/GlCheck.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine::gl {

std::unique_ptr<GpuResources> GpuResources::Create() {
    const int version = epoxy_gl_version();
    if (!epoxy_is_desktop_gl() || version < 33) {
        Log::Error("Render: OpenGL 3.3 core is needed; this context offers " +
                   std::to_string(version / 10) + "." + std::to_string(version % 10));
        return nullptr;
    }
    // Rows of RGBA pixels are always 4-byte aligned; say so once for reads and writes.
    GL_CALL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    GL_CALL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
    auto gpu = std::make_unique<GpuResources>();
    for (unsigned v = 0; v < kSurfaceVariants; ++v) {
        const std::string vertex = ShaderSources::SurfaceVertex(v);
        const std::string fragment = ShaderSources::SurfaceFragment(v);
        gpu->surfaces[v] = ShaderProgram::Create("surface", vertex.c_str(), fragment.c_str());
        if (!gpu->surfaces[v]) return nullptr;
    }
    gpu->picture = ShaderProgram::Create("picture", ShaderSources::kPictureVertex,
                                         ShaderSources::kPictureFragment);
    if (!gpu->picture) return nullptr;
    CheckErrors("setting up the renderer");
    return gpu;
}

}  // namespace engine::gl
