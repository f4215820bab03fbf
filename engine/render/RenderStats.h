// What the renderer did in its last frame, for tests, benchmarks and the debug overlay.
#pragma once

namespace engine {

struct RenderStats {
    int drawCalls = 0;        // every draw command sent to the GPU
    int meshDrawCalls = 0;    // instanced mesh draws (opaque and transparent)
    int spriteDrawCalls = 0;  // runs of sprites sharing a texture
    int uiDrawCalls = 0;      // UI batches drawn
    int instances = 0;        // submeshes drawn, one per renderer and material
    int sprites = 0;
    int triangles = 0;
    int textureUploads = 0;  // pictures sent to the GPU this frame
    int meshUploads = 0;     // meshes sent to the GPU this frame
    int cameraTargets = 0;   // cameras drawn into target textures
    int frames = 0;          // frames drawn since the renderer started
};

}  // namespace engine
