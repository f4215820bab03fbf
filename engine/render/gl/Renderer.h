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

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Multisampling.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SceneResolution.h"
#include "engine/render/UIDrawList.h"

namespace engine {

class Camera;

namespace gl {
struct GpuResources;
class RenderTarget;
class MeshPass;
class SpritePass;
class StaticLayer;
struct FrameView;
struct Lighting;
struct PixelRect;
class UIPass;
}  // namespace gl

struct RendererConfig {
    // The frame's size in pixels; 0 follows the window's drawable size.
    int width = 0;
    int height = 0;
    // Copy every frame into the window and show it; off for purely offscreen use.
    bool present = true;
    // Draw a frame only when what it shows has changed (see FrameDigest), and at least once a
    // second: a window on a still screen costs next to nothing. Off where every frame must be
    // drawn (benchmarks, tests that count draws).
    bool skipUnchangedFrames = false;
    // Samples a pixel of the frame (0 for none); automatic: as the stored setting
    // "Multisampling" says, else what suits the renderer (see Multisampling).
    int samples = Multisampling::kAutomatic;
    // Every mesh at its finest, whatever its size on the screen (for comparisons).
    bool finestDetail = false;
    // Keep what stands still in a picture of its own and draw only what moves over a copy of
    // it (see StaticLayer): 1 on, 0 off, automatic on a renderer that runs on the CPU, where
    // drawing is what a frame costs. A GPU draws the whole scene faster than it copies it.
    int keepStill = -1;
    // The most pixels the scene is drawn with, scaled up into a larger frame under the UI drawn
    // at full size (0 for no limit); automatic: a limit on a renderer that runs on the CPU
    // only (see SceneResolution).
    int scenePixels = SceneResolution::kAutomatic;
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
    // True when the last frame drew a new picture: the next one may well too.
    bool Animating() const override { return m_drewLast; }
    // Draws one frame offscreen without showing it (benchmarks and screenshots).
    void DrawFrame();
    // The last frame: RGBA rows from the bottom up, as Texture keeps them. False before any.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Writes the last frame as an upright PNG; false (one log line) on failure.
    bool SaveScreenshot(const std::string& path);
    // Waits until the GPU has finished every frame sent so far.
    void Finish();

    // Changes the multisampling from the next frame: a number of samples, or automatic.
    void SetMultisampling(int samples);
    // The samples a pixel of the frame gets now.
    int Samples() const;
    void SetFinestDetail(bool finest) { m_config.finestDetail = finest; }
    // Off: the frames run but nothing is drawn or shown (a replay played faster than the
    // display shows only every few frames).
    void SetDrawing(bool drawing) { m_drawing = drawing; }
    // Keeps still things in a picture of their own from the next frame, or draws everything
    // (what stood still so far is remembered while off).
    void SetKeepStill(bool keep);
    bool KeepsStill() const { return m_keepStill; }
    // Draws the picture of still things anew at the next frame (as when a pile wakes).
    void ForgetStill();
    // Frames a thing must stand still before it is kept: a few, so that a body coming to rest
    // or a tween's last steps do not draw the picture anew at every step.
    static constexpr int kStillFrames = 8;
    // How many pixels a coarser level of detail may stray from the finest: 1 on a GPU, more on
    // a renderer that runs on the CPU.
    void SetLodTolerance(float pixels) { m_lodTolerance = std::max(pixels, 1.0f); }
    float LodTolerance() const { return m_lodTolerance; }
    static constexpr float kSoftwareLodTolerance = 2.0f;

    // Changes the most pixels the scene is drawn with from the next frame (0 for no limit, or
    // automatic).
    void SetScenePixels(int pixels);
    int ScenePixels() const { return m_scenePixels; }

    const RenderStats& Stats() const { return m_stats; }
    int FrameWidth() const;
    int FrameHeight() const;
    // The size the scene of the last frame was drawn at (the frame's, unless scaled up).
    SceneSize LastSceneSize() const { return m_sceneSize; }

private:
    bool m_drawing = true;
    void DrawFrame(const UIDrawList& ui);
    void DrawCameraTargets();
    // The target the scene is drawn into this frame, made for its size; null when it cannot be.
    gl::RenderTarget* PrepareTargets();
    void DrawScene(gl::RenderTarget& target, std::uint64_t uiDigest);
    void Clear(Color color);
    // `aspect`: the picture's width over its height, when not that of `width` x `height`.
    gl::FrameView MakeView(const Camera& camera, int width, int height, float aspect = 0.0f) const;
    // Draws what `view` sees into the bound target.
    void DrawView(const gl::FrameView& view, const gl::Lighting& lighting);
    // Draws what moves over a copy of the picture of still things, drawn anew when it must
    // be; false when this frame is better drawn directly.
    bool DrawOverStill(gl::RenderTarget& frame, gl::FrameView& view, const gl::Lighting& lighting,
                       Color clear, bool overStill, std::uint64_t uiDigest);
    // Whether the frame over the kept picture still shows the UI of `uiDigest` as drawn last,
    // untouched by what moved last frame and what moves in this one (`moving`).
    bool UIStands(std::uint64_t uiDigest, const std::vector<gl::PixelRect>& moving) const;
    void Present();
    // True when the frame drawn last still shows `ui` and the scene as they are now.
    bool Unchanged(const UIDrawList& ui);
    int ChooseSamples() const;

    std::unique_ptr<gl::GpuResources> m_gpu;
    std::unique_ptr<gl::MeshPass> m_meshes;
    std::unique_ptr<gl::SpritePass> m_sprites;
    std::unique_ptr<gl::UIPass> m_ui;
    std::unique_ptr<gl::StaticLayer> m_layer;  // made when first asked for
    bool m_keepStill = false;
    // The frame holds the kept picture but for these rectangles, where the last frame drew
    // what moves and the UI: the next one copies back only those.
    bool m_overStill = false;
    std::vector<gl::PixelRect> m_dirty;
    // Where the UI drew over the kept picture when it was last drawn, what it was drawn from,
    // and the frames since that it was left standing in the frame instead of drawn again.
    std::vector<gl::PixelRect> m_uiRects;
    std::uint64_t m_uiDigest = 0;
    bool m_uiInFrame = false;
    bool m_uiStands = false;
    int m_uiStoodFrames = 0;
    Backend& m_backend;
    RendererConfig m_config;
    std::string m_rendererName;
    int m_samples = 0;
    int m_scenePixels = 0;
    SceneSize m_sceneSize;
    float m_lodTolerance = 1.0f;
    std::function<UIDrawList()> m_uiProvider;
    Color m_ambientSky{0.66f, 0.70f, 0.78f, 1.0f};
    Color m_ambientGround{0.42f, 0.40f, 0.40f, 1.0f};
    RenderStats m_stats;
    bool m_hasFrame = false;
    std::uint64_t m_lastDigest = 0;
    int m_unchangedFrames = 0;
    bool m_drewLast = true;
};

}  // namespace engine
