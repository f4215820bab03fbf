#include "engine/render/gl/Renderer.h"

#include <cmath>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Fnv1a.h"
#include "engine/render/FrameDigest.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/FrameView.h"
#include "engine/render/gl/GlCheck.h"
#include "engine/render/gl/GpuResources.h"
#include "engine/render/gl/MeshPass.h"
#include "engine/render/gl/SpritePass.h"
#include "engine/render/gl/StaticLayer.h"
#include "engine/render/gl/UIPass.h"

namespace engine {
namespace {

// GPU objects of things unused this long are dropped (checked every kEvictEvery frames).
constexpr int kUnusedFrames = 300;
constexpr int kEvictEvery = 60;
// An unchanged frame is drawn again after this many skipped ones all the same, so that a change
// the digest cannot see (a picture's pixels edited in place without a new version) shows soon.
constexpr int kRedrawUnchangedAfter = 60;

Vector3 ToLinear(const Color& c) {
    return {std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)};
}

gl::Lighting MakeLighting(Color sky, Color ground) {
    gl::Lighting l;
    l.ambientSky = ToLinear(sky) * 0.45f;
    l.ambientGround = ToLinear(ground) * 0.45f;
    if (const Light* sun = Light::Main()) {
        l.toLight = -sun->Direction();
        l.color = ToLinear(sun->color) * sun->intensity * 0.85f;
    } else {
        // The sun over the left shoulder of the camera, as a studio key light.
        l.toLight = -glm::normalize(QuaternionFromEuler({50.0f, -30.0f, 0.0f}) * Vector3(0, 0, 1));
        l.color = Vector3(0.85f);
    }
    return l;
}

// What a camera that draws into a picture shows: the camera, and every renderer of its layers as
// drawn now (see FrameDigest).
std::uint64_t CameraViewDigest(const Camera& camera, float aspect) {
    Fnv1a h;
    h.Add(camera.WorldToCameraMatrix());
    h.Add(camera.ProjectionMatrix(aspect));
    h.Add(camera.backgroundColor);
    h.Add(camera.cullingMask);
    auto seen = [&](const Component& r) {
        const int layer = r.GetGameObject().Layer();
        return layer < 0 || layer > 31 || (camera.cullingMask & (1 << layer)) != 0;
    };
    for (const MeshRenderer* r : RenderScene::MeshRenderers().Items()) {
        const MeshFilter* filter =
            r->IsAlive() && seen(*r) ? r->GetComponent<MeshFilter>() : nullptr;
        if (!filter || !filter->mesh) continue;
        h.Add(static_cast<const void*>(r));
        h.Add(Digest(*r, *filter->mesh));
    }
    for (const SpriteRenderer* r : RenderScene::SpriteRenderers().Items()) {
        if (!r->IsAlive() || !r->sprite || !seen(*r)) continue;
        h.Add(static_cast<const void*>(r));
        h.Add(Digest(*r, *r->sprite));
    }
    return h.Value();
}

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

}  // namespace

Renderer* Renderer::Install(Engine& engine, RendererConfig config) {
    if (!engine.GetBackend().HasGraphicsContext()) return nullptr;
    auto gpu = gl::GpuResources::Create();
    if (!gpu) return nullptr;
    return &engine.AddModule<Renderer>(std::move(gpu), engine.GetBackend(), config);
}

Renderer* Renderer::Current() {
    return Engine::HasCurrent() ? Engine::Current().FindModule<Renderer>() : nullptr;
}

Renderer::Renderer(std::unique_ptr<gl::GpuResources> gpu, Backend& backend, RendererConfig config)
    : m_gpu(std::move(gpu)),
      m_meshes(std::make_unique<gl::MeshPass>()),
      m_sprites(std::make_unique<gl::SpritePass>()),
      m_ui(std::make_unique<gl::UIPass>()),
      m_backend(backend),
      m_config(config),
      m_rendererName(GlString(GL_RENDERER)) {
    m_samples = ChooseSamples();
    // A renderer on the CPU transforms every vertex on the game's own thread, and draws without
    // multisampling, so outlines step by a pixel anyway: there bodies take coarser versions.
    const bool software = Multisampling::IsSoftwareRenderer(m_rendererName);
    m_lodTolerance = software ? kSoftwareLodTolerance : 1.0f;
    SetKeepStill(m_config.keepStill >= 0 ? m_config.keepStill > 0 : software);
    m_scenePixels = SceneResolution::Budget(m_rendererName, m_config.scenePixels);
    Log::Info("Render: " + m_rendererName + ", " +
              (m_samples > 0 ? std::to_string(m_samples) + "x multisampling" : "no multisampling") +
              " (setting \"" + Multisampling::kSettingKey + "\")" + ", levels of detail within " +
              std::to_string(static_cast<int>(m_lodTolerance)) + " px" +
              (m_keepStill ? ", still things drawn once and kept" : "") +
              (m_scenePixels > 0
                   ? std::string(", the scene drawn within ") + std::to_string(m_scenePixels) +
                         " pixels and scaled up to larger frames"
                   : std::string()));
}

// The passes and caches free their GL objects here, while the backend's context still exists.
Renderer::~Renderer() = default;

void Renderer::SetUIProvider(std::function<UIDrawList()> provider) {
    m_uiProvider = std::move(provider);
}

void Renderer::SetAmbient(Color sky, Color ground) {
    m_ambientSky = sky;
    m_ambientGround = ground;
}

int Renderer::ChooseSamples() const {
    const int requested = m_config.samples >= 0 ? m_config.samples : Multisampling::Stored();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return Multisampling::Choose(m_rendererName, requested, most);
}

void Renderer::SetMultisampling(int samples) {
    m_config.samples = samples;
    m_samples = ChooseSamples();
}

void Renderer::SetKeepStill(bool keep) {
    if (keep && !m_layer) m_layer = std::make_unique<gl::StaticLayer>(kStillFrames);
    m_keepStill = keep;
}

void Renderer::ForgetStill() {
    if (m_layer) m_layer->Invalidate();
}

void Renderer::SetScenePixels(int pixels) {
    m_config.scenePixels = pixels;
    m_scenePixels = SceneResolution::Budget(m_rendererName, pixels);
}

int Renderer::Samples() const {
    const gl::RenderTarget& scene = m_gpu->scene.Width() > 0 ? m_gpu->scene : m_gpu->target;
    return scene.Width() > 0 ? scene.Samples() : m_samples;
}

int Renderer::FrameWidth() const {
    return m_config.width > 0 ? m_config.width : m_backend.Width();
}

int Renderer::FrameHeight() const {
    return m_config.height > 0 ? m_config.height : m_backend.Height();
}

void Renderer::Render() {
    if (!m_drawing) return;
    const UIDrawList ui = m_uiProvider ? m_uiProvider() : UIDrawList{};
    if (m_config.skipUnchangedFrames && m_config.present && Unchanged(ui)) {
        // The window lost its pixels (uncovered on a desktop without a compositor): show the
        // frame again, which is a copy, not a draw.
        if (m_backend.TakeExposed()) Present();
        m_drewLast = false;
        return;
    }
    m_drewLast = true;
    DrawFrame(ui);
    if (m_config.present && m_hasFrame) Present();
}

bool Renderer::Unchanged(const UIDrawList& ui) {
    const std::uint64_t digest = FrameDigest(FrameWidth(), FrameHeight(), ui);
    const bool same =
        m_hasFrame && digest == m_lastDigest && ++m_unchangedFrames < kRedrawUnchangedAfter;
    if (!same) {
        m_lastDigest = digest;
        m_unchangedFrames = 0;
    }
    return same;
}

void Renderer::DrawFrame() {
    DrawFrame(m_uiProvider ? m_uiProvider() : UIDrawList{});
}

void Renderer::DrawFrame(const UIDrawList& ui) {
    const int frames = m_stats.frames + 1;
    m_stats = RenderStats{};
    m_stats.frames = frames;
    // A minimized window has no pixels: nothing to draw, nothing to show or read back.
    m_hasFrame = false;
    DrawCameraTargets();
    gl::RenderTarget* scene = PrepareTargets();
    if (!scene) return;
    scene->BindForDrawing();
    GL_CALL(glViewport(0, 0, scene->Width(), scene->Height()));
    const std::uint64_t uiDigest = Digest(ui);
    m_uiStands = false;
    DrawScene(*scene, uiDigest);
    const bool scaled = scene != &m_gpu->target;
    if (scaled) {
        scene->Resolve();
        scene->ScaleTo(m_gpu->target);
        GL_CALL(glViewport(0, 0, m_gpu->target.Width(), m_gpu->target.Height()));
    }
    // Over the kept picture, where the UI drew is copied back when it is drawn again (a scaled
    // scene lies under the UI in a frame of its own, which the UI never touches). A UI that
    // stands as it was over pixels that stood too is left as it is in the frame.
    if (m_uiStands) {
        ++m_uiStoodFrames;
    } else {
        m_uiRects.clear();
        m_ui->Draw(*m_gpu, ui,
                   Vector2(static_cast<float>(std::max(Screen::Width(), 1)),
                           static_cast<float>(std::max(Screen::Height(), 1))),
                   frames, m_stats, m_overStill && !scaled ? &m_uiRects : nullptr);
        m_uiInFrame = m_overStill && !scaled;
        m_uiDigest = uiDigest;
        m_uiStoodFrames = 0;
    }
    m_gpu->target.Resolve();
    m_stats.textureUploads = m_gpu->textures.TakeUploadCount() + m_gpu->arrays.TakeUploadCount();
    m_stats.meshUploads = m_gpu->meshes.TakeUploadCount();
    if (frames % kEvictEvery == 0) {
        m_gpu->textures.Evict(frames, kUnusedFrames);
        m_gpu->arrays.Evict(frames, kUnusedFrames);
        m_gpu->meshes.Evict(frames, kUnusedFrames);
        m_gpu->EvictCameraTargets(frames, kUnusedFrames);
    }
    gl::CheckErrors("drawing a frame");
    m_hasFrame = true;
}

gl::RenderTarget* Renderer::PrepareTargets() {
    const int width = FrameWidth(), height = FrameHeight();
    m_sceneSize = SceneResolution::Choose(width, height, m_scenePixels);
    const bool scaled = m_sceneSize != SceneSize{width, height};
    // A scaled frame holds the scene's picture, filtered, under the UI: samples serve the scene.
    if (!m_gpu->target.Ensure(width, height, scaled ? 0 : m_samples)) return nullptr;
    if (!scaled) {
        m_gpu->scene.Release();
        return &m_gpu->target;
    }
    if (!m_gpu->scene.Ensure(m_sceneSize.width, m_sceneSize.height, m_samples)) return nullptr;
    return &m_gpu->scene;
}

void Renderer::DrawScene(gl::RenderTarget& target, std::uint64_t uiDigest) {
    const Camera* camera = Camera::Main();
    // A main camera with a target texture draws there, not on the screen.
    if (camera && camera->targetTexture) camera = nullptr;
    const Color bg = camera ? camera->backgroundColor : Color::Black();
    // The window is opaque whatever the camera's alpha says.
    const Color clear{bg.r, bg.g, bg.b, 1.0f};
    const bool overStill = std::exchange(m_overStill, false);
    if (!camera) {
        Clear(clear);
        return;
    }
    // The frame's shape, not the rounded one of a scaled scene: it is stretched over the frame.
    gl::FrameView view =
        MakeView(*camera, target.Width(), target.Height(),
                 static_cast<float>(FrameWidth()) / static_cast<float>(std::max(FrameHeight(), 1)));
    const gl::Lighting lighting = MakeLighting(m_ambientSky, m_ambientGround);
    if (m_keepStill && DrawOverStill(target, view, lighting, clear, overStill, uiDigest)) return;
    Clear(clear);
    DrawView(view, lighting);
}

bool Renderer::UIStands(std::uint64_t uiDigest, const std::vector<gl::PixelRect>& moving) const {
    // A camera's picture the UI may show was drawn anew; a picture edited in place without a
    // new version shows within a second, as a frame's does.
    if (!m_uiInFrame || uiDigest != m_uiDigest || m_stats.cameraRedraws > 0 ||
        m_uiStoodFrames + 1 >= kRedrawUnchangedAfter)
        return false;
    auto overlap = [](const gl::PixelRect& a, const gl::PixelRect& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    };
    for (const gl::PixelRect& u : m_uiRects) {
        for (const auto* rects : {&m_dirty, &moving})
            for (const gl::PixelRect& m : *rects)
                if (overlap(u, m)) return false;
    }
    return true;
}

bool Renderer::DrawOverStill(gl::RenderTarget& frame, gl::FrameView& view,
                             const gl::Lighting& lighting, Color clear, bool overStill,
                             std::uint64_t uiDigest) {
    Fnv1a key;
    key.Add(&frame == &m_gpu->scene);  // the scene drawn scaled or at the frame's size
    key.Add(frame.Generation());       // a frame made anew (resized, restored) holds nothing yet
    key.Add(frame.Width());
    key.Add(frame.Height());
    key.Add(frame.Samples());
    key.Add(clear);
    key.Add(lighting);
    const gl::StaticLayer::Plan plan = m_layer->Prepare(view, key.Value());
    if (plan == gl::StaticLayer::Plan::Direct) return false;
    gl::RenderTarget& still = m_layer->Target();
    view.kept = &m_layer->Kept();
    if (plan == gl::StaticLayer::Plan::Rebuild) {
        if (!still.Ensure(frame.Width(), frame.Height(), frame.Samples()) ||
            still.Samples() != frame.Samples()) {
            m_layer->Invalidate();
            frame.BindForDrawing();
            view.kept = nullptr;
            return false;
        }
        still.BindForDrawing();
        Clear(clear);
        view.drawKept = true;
        DrawView(view, lighting);
        m_layer->Built();
        ++m_stats.keptRebuilds;
    }
    std::vector<gl::PixelRect> moving;
    m_layer->AddMovingRects(frame.Width(), frame.Height(), moving);
    // Over the same picture as the last frame, only what that frame drew over it goes back:
    // what moved, and the UI unless it stands.
    const bool reuse = plan == gl::StaticLayer::Plan::Reuse && overStill;
    m_uiStands = reuse && &frame == &m_gpu->target && UIStands(uiDigest, moving);
    if (reuse && !m_uiStands) m_dirty.insert(m_dirty.end(), m_uiRects.begin(), m_uiRects.end());
    still.CopyTo(frame, reuse ? &m_dirty : nullptr);
    view.drawKept = false;
    DrawView(view, lighting);
    m_stats.kept = static_cast<int>(m_layer->Kept().size());
    m_dirty = std::move(moving);
    m_overStill = true;
    return true;
}

void Renderer::DrawCameraTargets() {
    for (const Camera* camera : RenderScene::Cameras().Items()) {
        const RenderTexture* texture = camera->targetTexture;
        if (!camera->IsAlive() || !texture) continue;
        gl::GpuResources::CameraTarget& entry = m_gpu->cameraTargets[texture->Id()];
        if (!entry.target.Ensure(texture->Width(), texture->Height(), m_samples)) continue;
        entry.lastDrawn = m_stats.frames;
        ++m_stats.cameraTargets;
        // A picture that would come out as it is (the NEXT body at rest) is not drawn again:
        // on a renderer on the CPU each is a pass of its own every frame.
        const float aspect = static_cast<float>(texture->Width()) /
                             static_cast<float>(std::max(texture->Height(), 1));
        Fnv1a key;
        key.Add(CameraViewDigest(*camera, aspect));
        key.Add(entry.target.Generation());
        key.Add(entry.target.Samples());
        key.Add(MakeLighting(m_ambientSky, m_ambientGround));
        key.Add(m_config.finestDetail);
        key.Add(m_lodTolerance);
        if (entry.drawn && key.Value() == entry.digest && ++entry.unchanged < kRedrawUnchangedAfter)
            continue;
        entry.drawn = true;
        entry.digest = key.Value();
        entry.unchanged = 0;
        entry.target.BindForDrawing();
        GL_CALL(glViewport(0, 0, entry.target.Width(), entry.target.Height()));
        // Unlike the window, a picture keeps the background's alpha: the UI shows what lies
        // behind it through a clear background.
        Clear(camera->backgroundColor);
        DrawView(MakeView(*camera, texture->Width(), std::max(texture->Height(), 1)),
                 MakeLighting(m_ambientSky, m_ambientGround));
        entry.target.Resolve();
        ++m_stats.cameraRedraws;
    }
}

void Renderer::Clear(Color color) {
    GL_CALL(glClearColor(color.r, color.g, color.b, color.a));
    GL_CALL(glDepthMask(GL_TRUE));
    GL_CALL(glDisable(GL_SCISSOR_TEST));
    GL_CALL(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
}

gl::FrameView Renderer::MakeView(const Camera& camera, int width, int height, float aspect) const {
    gl::FrameView v;
    v.view = camera.WorldToCameraMatrix();
    if (aspect <= 0.0f) aspect = static_cast<float>(width) / static_cast<float>(height);
    v.viewProjection = camera.ProjectionMatrix(aspect) * v.view;
    v.cameraPosition = camera.GetTransform().Position();
    v.cullingMask = camera.cullingMask;
    v.frame = m_stats.frames;
    v.orthographic = camera.orthographic;
    v.pixelsPerUnit = camera.PixelsPerUnit(1.0f, static_cast<float>(height));
    v.finestDetail = m_config.finestDetail;
    v.lodTolerance = m_lodTolerance;
    v.SetPlanes();
    return v;
}

void Renderer::DrawView(const gl::FrameView& view, const gl::Lighting& lighting) {
    // Meshes may be wound either way (files from any tool, mirrored imports): both sides are
    // drawn unless a mesh says it is closed.
    GL_CALL(glDisable(GL_CULL_FACE));
    m_meshes->Draw(*m_gpu, view, lighting, m_stats);
    m_sprites->Draw(*m_gpu, view, m_stats);
}

void Renderer::Present() {
    const int w = m_gpu->target.Width(), h = m_gpu->target.Height();
    const int ww = m_backend.Width(), wh = m_backend.Height();
    GL_CALL(glBindFramebuffer(GL_READ_FRAMEBUFFER, m_gpu->target.ResolvedFramebuffer()));
    GL_CALL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0));
    GL_CALL(glViewport(0, 0, ww, wh));
    GL_CALL(glBlitFramebuffer(0, 0, w, h, 0, 0, ww, wh, GL_COLOR_BUFFER_BIT,
                              (w == ww && h == wh) ? GL_NEAREST : GL_LINEAR));
    m_backend.Present();
}

bool Renderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!m_hasFrame) return false;
    width = m_gpu->target.Width();
    height = m_gpu->target.Height();
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    GL_CALL(glBindFramebuffer(GL_READ_FRAMEBUFFER, m_gpu->target.ResolvedFramebuffer()));
    GL_CALL(glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data()));
    return gl::CheckErrors("reading the frame back");
}

bool Renderer::SaveScreenshot(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        Log::Error("Render: no frame to save as " + path);
        return false;
    }
    return ImageCodec::WritePng(path, w, h, rgba);
}

void Renderer::Finish() {
    glFinish();
}

}  // namespace engine
