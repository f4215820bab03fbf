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
    int culled = 0;          // mesh renderers and sprites outside the view, not drawn
    int textureUploads = 0;  // pictures sent to the GPU this frame
    int meshUploads = 0;     // meshes sent to the GPU this frame
    int cameraTargets = 0;   // cameras drawing into target textures (drawn anew or kept)
    int cameraRedraws = 0;   // of those, the pictures drawn anew (the others showed no change)
    int kept = 0;            // meshes and sprites shown from the kept picture of still things
    int keptRebuilds = 0;    // 1 when that picture was drawn anew this frame
    int frames = 0;          // frames drawn since the renderer started
};

}  // namespace engine
