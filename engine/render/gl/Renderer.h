// The OpenGL 3.3 renderer. Each frame (the engine's Render step) it first draws every enabled
// camera that has a target texture into that texture, then the main camera's scene (lit
// meshes, then sprites) and the UI on top (which may show those textures) into an offscreen
// frame, and shows that frame in the window. Without a display there is no GL context and no
// renderer: headless runs draw nothing and lose nothing.
//
// Installing and feeding it:
//
//     engine::Engine engine(std::move(config));            // with an SdlBackend
//     engine::Renderer* renderer = engine::Renderer::Install(engine);   // null when headless
//     if (renderer) renderer->SetUIProvider([&] { return canvas.BuildDrawList(); });
//
// Meshes, textures and sprites are the engine's own objects; the renderer uploads them when
// first drawn and again whenever their Version() changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/RenderStats.h"
#include "engine/render/UIDrawList.h"

namespace engine {

class Camera;

namespace gl {
struct GpuResources;
class MeshPass;
class SpritePass;
class UIPass;
}  // namespace gl

struct RendererConfig {
    // The frame's size in pixels; 0 follows the window's drawable size.
    int width = 0;
    int height = 0;
    // Copy every frame into the window and show it; off for purely offscreen use.
    bool present = true;
    // Multisampling of the frame (0 for none).
    int samples = 4;
};

class Renderer final : public EngineModule {
public:
    // Adds the renderer to the engine when its backend has a GL context; null (the null
    // renderer) when it has none, or (with one log line) when the context cannot run it.
    static Renderer* Install(Engine& engine, RendererConfig config = {});
    // The current engine's renderer, or null.
    static Renderer* Current();

    Renderer(std::unique_ptr<gl::GpuResources> gpu, Backend& backend, RendererConfig config);
    ~Renderer() override;

    // Called once a frame for the UI to draw over the scene.
    void SetUIProvider(std::function<UIDrawList()> provider);
    // The light from the sky and from the ground (authored colours) that fills the shadows.
    void SetAmbient(Color sky, Color ground);

    void Render() override;
    // Draws one frame offscreen without showing it (benchmarks and screenshots).
    void DrawFrame();
    // The last frame: RGBA rows from the bottom up, as Texture keeps them. False before any.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Writes the last frame as an upright PNG; false (one log line) on failure.
    bool SaveScreenshot(const std::string& path);
    // Waits until the GPU has finished every frame sent so far.
    void Finish();

    const RenderStats& Stats() const { return m_stats; }
    int FrameWidth() const;
    int FrameHeight() const;

private:
    void DrawCameraTargets();
    void DrawScene();
    void Clear(Color color);
    void DrawView(const Camera& camera, float aspect);
    void Present();

    std::unique_ptr<gl::GpuResources> m_gpu;
    std::unique_ptr<gl::MeshPass> m_meshes;
    std::unique_ptr<gl::SpritePass> m_sprites;
    std::unique_ptr<gl::UIPass> m_ui;
    Backend& m_backend;
    RendererConfig m_config;
    std::function<UIDrawList()> m_uiProvider;
    Color m_ambientSky{0.66f, 0.70f, 0.78f, 1.0f};
    Color m_ambientGround{0.42f, 0.40f, 0.40f, 1.0f};
    RenderStats m_stats;
    bool m_hasFrame = false;
};

}  // namespace engine
