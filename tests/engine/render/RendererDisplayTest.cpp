// Frames drawn for real, offscreen, through SDL's GL context: these need a display (run them
// under xvfb-run) and skip without one.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <tuple>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/Renderer.h"
#include "tests/engine/platform/DisplayStackLeaks.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

struct Rgb {
    int r, g, b;
};

Texture SolidTexture(const std::string& name, int size, Color32 c) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < size * size; ++i)
        px.insert(px.end(), {c.r, c.g, c.b, c.a});
    return Texture(name, size, size, std::move(px));
}

class RendererDisplayTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: DISPLAY is not set";
        SdlBackendConfig sdl;
        sdl.width = kWidth;
        sdl.height = kHeight;
        sdl.hidden = true;
        sdl.fixedTimestep = true;
        testsupport::DisplayStackLeaks quiet;
        auto backend = SdlBackend::Create(sdl);
        if (!backend) GTEST_SKIP() << "no display: no window with an OpenGL 3.3 context";
        EngineConfig config;
        config.dataPath = dataDir;
        config.backend = std::move(backend);
        m_engine = std::make_unique<Engine>(std::move(config));
        renderer = Renderer::Install(*m_engine, Config());
        ASSERT_NE(renderer, nullptr);
        ASSERT_EQ(Screen::Width(), kWidth) << "the hidden window's drawable size";
        log.Clear();  // the renderer's line naming the GPU; tests look at what drawing logs
    }

    // Runs after a skipped SetUp too; m_engine is then null and the reset does nothing. The guard
    // is declared first so that it still stands while the engine and its context are taken down.
    void TearDown() override {
        testsupport::DisplayStackLeaks quiet;
        m_engine.reset();
    }

    // SetUp calls this, not a constructor, so an override in a derived fixture takes effect.
    // Without presenting, the frame stays offscreen, at the window's size, and is read back with
    // ReadPixels.
    virtual RendererConfig Config() const {
        RendererConfig rc;
        rc.present = false;
        return rc;
    }

    World& GetWorld() { return m_engine->GetWorld(); }

    // The background comes to about 26, 26 and 38 of 255, below the limits the tests set for a
    // pixel where nothing was drawn. An orthographicSize of 2 is half the view's height, so four
    // units fill the 480 pixels once the camera is orthographic.
    Camera& MakeCamera(Vector3 position, bool orthographic = false) {
        auto& go = GetWorld().CreateGameObject("Main Camera");
        go.tag = "MainCamera";
        go.GetTransform().SetPosition(position);
        auto& cam = go.AddComponent<Camera>();
        cam.orthographic = orthographic;
        cam.fieldOfView = 40.0f;
        cam.orthographicSize = 2.0f;
        cam.backgroundColor = Color{0.1f, 0.1f, 0.15f, 1.0f};
        return cam;
    }

    // The filter keeps a pointer to the mesh, so the mesh has to live for as long as frames are
    // drawn with this body: pass a member or a local of the test, not a temporary. The materials
    // are handed over to the renderer; to change one later, go through GetMaterial of the returned
    // renderer.
    MeshRenderer& MakeBody(const Mesh& mesh, Vector3 position, std::vector<Material> materials,
                           float scale = 1.0f) {
        auto& go = GetWorld().CreateGameObject("Body");
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetLocalScale(Vector3(scale));
        go.AddComponent<MeshFilter>().mesh = &mesh;
        auto& r = go.AddComponent<MeshRenderer>();
        r.SetMaterials(std::move(materials));
        return r;
    }

    static Material Colored(Color c, const Texture* texture = nullptr,
                            Material::Shading shading = Material::Shading::Lit) {
        Material m;
        m.color = c;
        m.mainTexture = texture;
        m.shading = shading;
        return m;
    }

    // Runs one frame and reads it back into m_pixels, m_w and m_h, which Pixel uses, so Pixel
    // needs a DrawFrame before it. A failed ASSERT ends this helper and not the test that called
    // it.
    void DrawFrame() {
        {
            // Mesa keeps state of the first draws of each context until the display closes.
            testsupport::DisplayStackLeaks quiet;
            m_engine->Run(1);
        }
        ASSERT_TRUE(renderer->ReadPixels(m_pixels, m_w, m_h));
        ASSERT_EQ(m_w, kWidth);
        ASSERT_EQ(m_h, kHeight);
    }

    // x, y from the bottom-left corner.
    Rgb Pixel(int x, int y) const {
        // Rows are stored bottom first with four bytes a pixel. In a frame 270 wide, pixel (135,
        // 240) starts at (240 * 270 + 135) * 4 = 259740. Both x and y must lie inside the frame.
        const std::size_t i = (static_cast<std::size_t>(y) * m_w + x) * 4;
        return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2]};
    }

    testsupport::LogCapture log;
    testsupport::TempDir dataDir{"render-data"};
    std::unique_ptr<Engine> m_engine;
    Renderer* renderer = nullptr;
    std::vector<std::uint8_t> m_pixels;
    int m_w = 0, m_h = 0;
    Mesh m_cube = Primitives::Cube();
};

// A rectangle in screen pixels counted from the bottom-left corner, as two triangles that share
// the corners 0 and 2. The uv runs from (0, 0) at the bottom left to (1, 1) at the top right, so a
// texture set on the batch fills it upright. The clip fields keep their defaults.
UIDrawBatch Quad(float x0, float y0, float x1, float y1, Color32 c) {
    UIDrawBatch b;
    b.vertices = {{{x0, y0, 0}, c, {0, 0}},
                  {{x0, y1, 0}, c, {0, 1}},
                  {{x1, y1, 0}, c, {1, 1}},
                  {{x1, y0, 0}, c, {1, 0}}};
    b.indices = {0, 1, 2, 2, 3, 0};
    return b;
}

TEST_F(RendererDisplayTest, DrawsALitCubeASpriteAndTheUIOnTop) {
    Camera& cam = MakeCamera({0, 0, -10});
    auto& cube = MakeBody(m_cube, {0, 0, 0}, {Colored({0.9f, 0.15f, 0.1f, 1})}, 2.5f);
    cube.GetTransform().SetEulerAngles({25, 35, 0});
    const Texture green = SolidTexture("green", 4, {40, 220, 60, 255});
    const Sprite sprite = Sprite::FromTexture(green, 4.0f);  // one unit across
    auto& spriteGo = GetWorld().CreateGameObject("Sprite");
    spriteGo.GetTransform().SetPosition({-1.3f, -2.6f, 0});
    spriteGo.AddComponent<SpriteRenderer>().sprite = &sprite;
    renderer->SetUIProvider([] {
        UIDrawList list;
        list.push_back(Quad(200, 420, 260, 470, {20, 40, 255, 255}));
        UIDrawBatch clipped = Quad(0, 0, 270, 60, {255, 230, 0, 255});
        clipped.clipX = 0;
        clipped.clipY = 0;
        clipped.clipWidth = 100;
        clipped.clipHeight = 60;
        list.push_back(clipped);
        return list;
    });
    DrawFrame();

    const Rgb centre = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 120);
    EXPECT_GT(centre.r, 2 * centre.g);
    EXPECT_GT(centre.r, 2 * centre.b);
    const Vector3 spriteAt = cam.WorldToScreenPoint(spriteGo.GetTransform().Position());
    const Rgb spritePx = Pixel(static_cast<int>(spriteAt.x), static_cast<int>(spriteAt.y));
    EXPECT_GT(spritePx.g, 150) << "the sprite";
    EXPECT_LT(spritePx.r, 100);
    const Rgb ui = Pixel(230, 445);
    EXPECT_EQ(std::tie(ui.r, ui.g, ui.b), std::make_tuple(20, 40, 255));
    const Rgb inClip = Pixel(50, 30), outOfClip = Pixel(150, 30);
    EXPECT_EQ(std::tie(inClip.r, inClip.g, inClip.b), std::make_tuple(255, 230, 0));
    EXPECT_LT(outOfClip.r, 60) << "the scissor keeps the UI batch inside its rectangle";

    // Lit: the cube's faces turned to the light and away from it differ clearly.
    std::set<std::tuple<int, int, int>> colours;
    int darkestRed = 255, brightestRed = 0;
    for (int y = 0; y < m_h; y += 2) {
        for (int x = 0; x < m_w; x += 2) {
            const Rgb p = Pixel(x, y);
            // Dividing by 32 leaves eight steps a channel, so slight shading does not count as a
            // new colour. The background, the sprite and the two UI quads give four entries; the
            // cube's reds must supply the rest of the five.
            colours.insert({p.r / 32, p.g / 32, p.b / 32});
            // Picks out the cube: red has to exceed twice the other channels by 20. The yellow
            // quad fails, as 255 is not above 2 * 230 + 20 = 480, and so does the background, as
            // 26 is not above 72.
            if (p.r > 2 * p.g + 20 && p.r > 2 * p.b + 20) {
                darkestRed = std::min(darkestRed, p.r);
                brightestRed = std::max(brightestRed, p.r);
            }
        }
    }
    EXPECT_GE(colours.size(), 5u);
    EXPECT_GT(brightestRed - darkestRed, 40);
    EXPECT_EQ(renderer->Stats().meshDrawCalls, 1);
    EXPECT_EQ(renderer->Stats().spriteDrawCalls, 1);
    EXPECT_EQ(renderer->Stats().uiDrawCalls, 2);
    if (const char* out = std::getenv("DOUBLEDROP_RENDER_SHOTS"))
        renderer->SaveScreenshot(std::string(out) + "/lit_cube.png");
}

TEST_F(RendererDisplayTest, AFullBoardOfBodiesDrawsInAFewInstancedCalls) {
    MakeCamera({0, 0, -30});
    // A ball whose first submesh carries the number and the second the body colour.
    Mesh ball = Primitives::Sphere(24, 12);
    const std::vector<std::uint32_t> all = ball.triangles;
    // Dividing by 6 and then multiplying by 3 cuts between triangles: 15 indices, five triangles,
    // would give 6 and 9, where a plain half would split a triangle.
    const auto half = static_cast<std::ptrdiff_t>(all.size() / 6 * 3);
    ball.SetSubMeshes({{all.begin(), all.begin() + half}, {all.begin() + half, all.end()}});
    std::vector<Texture> numbers;
    // The materials point into this vector, so it is filled completely before the first address is
    // taken; a later push_back could move the textures. The textures have one size, 64, and differ
    // in their red.
    for (int i = 0; i < 12; ++i)
        numbers.push_back(SolidTexture("number" + std::to_string(i), 64,
                                       {static_cast<std::uint8_t>(i * 20), 200, 100, 255}));
    for (int i = 0; i < 150; ++i) {
        const Vector3 at(static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 7.0f, 0);
        const float hue = static_cast<float>(i % 7) / 7.0f;
        MakeBody(ball, at,
                 {Colored(Color::White(), &numbers[static_cast<std::size_t>(i % 12)]),
                  Colored({hue, 1 - hue, 0.5f, 1})},
                 0.9f);
    }
    for (float x : {-6.0f, 6.0f})
        MakeBody(m_cube, {x, 0, 0}, {Colored({0.6f, 0.45f, 0.3f, 1})}, 1.0f);
    MakeBody(m_cube, {0, -8, 0}, {Colored({0.6f, 0.45f, 0.3f, 1})}, 1.0f);
    DrawFrame();

    const RenderStats& s = renderer->Stats();
    // Each ball counts twice, once for each submesh, and the three cubes once: 303. Three mesh
    // calls are enough for that, one for each ball submesh and one for the cubes.
    EXPECT_EQ(s.instances, 150 * 2 + 3);
    EXPECT_LE(s.drawCalls, 20);
    EXPECT_LE(s.meshDrawCalls, 3) << "numbers share a texture array; colours are per instance";
    EXPECT_EQ(s.meshUploads, 2);
}

// A scene drawn within fewer pixels than the frame (as a renderer on the CPU draws a large one)
// fills the whole frame, scaled up, and the UI over it is drawn at the frame's size: its pixels
// are exactly those of a frame whose scene is drawn at full size.
TEST_F(RendererDisplayTest, AScaledSceneFillsTheFrameUnderTheUIDrawnSharp) {
    MakeCamera({0, 0, -10});
    auto& cube = MakeBody(m_cube, {0, 0, 0}, {Colored({0.9f, 0.15f, 0.1f, 1})}, 2.5f);
    cube.GetTransform().SetEulerAngles({25, 35, 0});
    // One pixel wide, and a square whose edges fall on pixel boundaries a half-size scene
    // does not have.
    renderer->SetUIProvider([] {
        return UIDrawList{Quad(31, 0, 32, 480, {255, 255, 255, 255}),
                          Quad(101, 301, 151, 351, {20, 40, 255, 255})};
    });
    std::vector<std::uint8_t> full;
    DrawFrame();
    EXPECT_EQ(renderer->LastSceneSize(), (SceneSize{kWidth, kHeight}));
    full = m_pixels;

    renderer->SetScenePixels(kWidth * kHeight / 4);
    DrawFrame();
    EXPECT_EQ(renderer->LastSceneSize(), (SceneSize{kWidth / 2, kHeight / 2}));
    ASSERT_EQ(m_pixels.size(), full.size());
    auto same = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * m_w + x) * 4;
        return std::equal(full.begin() + i, full.begin() + i + 3, m_pixels.begin() + i);
    };
    for (int y = 0; y < kHeight; y += 7)
        EXPECT_TRUE(same(31, y)) << "the line, row " << y;
    for (int y = 301; y < 351; ++y)
        for (int x = 101; x < 151; ++x)
            ASSERT_TRUE(same(x, y)) << "the square at " << x << ", " << y;
    const Rgb line = Pixel(31, 10), beside = Pixel(32, 10);
    EXPECT_EQ(std::tie(line.r, line.g, line.b), std::make_tuple(255, 255, 255));
    EXPECT_LT(beside.r, 60) << "the line's neighbour is the background";
    // The scene is the same picture, filtered: the cube's middle is as red, its edges differ.
    const Rgb centre = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 120);
    EXPECT_GT(centre.r, 2 * centre.g);
    int differ = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 40; x < kWidth; ++x)
            differ += !same(x, y);
    EXPECT_GT(differ, 100) << "the scene was drawn at half the size";
    EXPECT_LT(differ, kWidth * kHeight / 10) << "and shows the same";

    renderer->SetScenePixels(0);
    DrawFrame();
    EXPECT_EQ(m_pixels, full) << "back at full size, the frame is as before";
}

TEST_F(RendererDisplayTest, ChangedTexturesAreUploadedAgain) {
    MakeCamera({0, 0, -10});
    Texture picture = SolidTexture("picture", 8, {230, 30, 30, 255});
    MakeBody(m_cube, {0, 0, 0}, {Colored(Color::White(), &picture, Material::Shading::Unlit)},
             3.0f);
    DrawFrame();
    EXPECT_GT(Pixel(kWidth / 2, kHeight / 2).r, 200);
    EXPECT_EQ(renderer->Stats().textureUploads, 1);

    DrawFrame();
    EXPECT_EQ(renderer->Stats().textureUploads, 0) << "unchanged textures stay on the GPU";

    // The material points at this same texture object, so new pixels have to be noticed by the
    // renderer without the pointer changing. The temporary texture lives until the end of the
    // statement, long enough for its pixels to be read.
    picture.SetPixels(8, 8, SolidTexture("", 8, {30, 30, 230, 255}).Pixels());
    DrawFrame();
    EXPECT_EQ(renderer->Stats().textureUploads, 1);
    const Rgb p = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(p.b, 200);
    EXPECT_LT(p.r, 60);
}

// Pictures read from files, decoded when the renderer first asks for their pixels: they draw the
// right way up, and one whose data is broken (its file cut short) draws nothing, neither as a
// sprite nor in the UI.
TEST_F(RendererDisplayTest, LoadedPicturesDrawUprightAndBrokenOnesDrawNothing) {
    const testsupport::TempDir dir("pictures");
    std::filesystem::create_directories(dir / "Textures");
    // 4 x 4, rows top down: two red, two blue.
    std::vector<std::uint8_t> topDown;
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t top = i < 8 ? 230 : 20;
        topDown.insert(topDown.end(), {top, 30, static_cast<std::uint8_t>(250 - top), 255});
    }
    const auto halvesFile = dir / "Textures/halves.png";
    ASSERT_TRUE(stbi_write_png(halvesFile.c_str(), 4, 4, 4, topDown.data(), 4 * 4));
    std::ifstream in(halvesFile, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(dir / "Textures/cut.png", std::ios::binary) << png.substr(0, 45);
    Resources::SetRoots({dir});
    RegisterRenderLoaders();
    const Sprite* halves = Resources::Load<Sprite>("Textures/halves");
    const Sprite* cut = Resources::Load<Sprite>("Textures/cut");
    ASSERT_NE(halves, nullptr);
    ASSERT_NE(cut, nullptr);

    Camera& cam = MakeCamera({0, 0, -10});
    GameObject* placed[2] = {};
    const Sprite* sprites[2] = {halves, cut};
    for (int i = 0; i < 2; ++i) {
        auto& go = GetWorld().CreateGameObject("Picture");
        go.GetTransform().SetPosition({i == 0 ? -0.8f : 0.8f, 0, 0});
        go.GetTransform().SetLocalScale(Vector3(25.0f));  // 4 pixels at 100 a unit: one unit
        go.AddComponent<SpriteRenderer>().sprite = sprites[i];
        placed[i] = &go;
    }
    renderer->SetUIProvider([&] {
        UIDrawBatch good = Quad(10, 10, 60, 60, {255, 255, 255, 255});
        good.texture = halves->texture;
        UIDrawBatch broken = Quad(200, 10, 250, 60, {255, 255, 255, 255});
        broken.texture = cut->texture;
        return UIDrawList{good, broken};
    });
    DrawFrame();
    DrawFrame();

    const auto at = [&](const GameObject& go, float dy) {
        const Vector3 p = cam.WorldToScreenPoint(go.GetTransform().Position() + Vector3(0, dy, 0));
        return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const Rgb top = at(*placed[0], 0.25f), bottom = at(*placed[0], -0.25f);
    EXPECT_GT(top.r, 180) << "the file's top rows at the top of the sprite";
    EXPECT_LT(top.b, 80);
    EXPECT_GT(bottom.b, 180);
    EXPECT_LT(bottom.r, 80);
    const Rgb uiTop = Pixel(35, 50), uiBottom = Pixel(35, 20);
    EXPECT_GT(uiTop.r, 180);
    EXPECT_GT(uiBottom.b, 180);
    for (const Rgb p : {at(*placed[1], 0.0f), Pixel(225, 35)})
        EXPECT_LT(p.r + p.g + p.b, 150) << "the broken picture draws nothing over the background";
    EXPECT_EQ(renderer->Stats().spriteDrawCalls, 1);
    EXPECT_EQ(log.Count("Render: cannot decode the picture"), 1);
    EXPECT_TRUE(log.Contains("cut.png"));
}

TEST_F(RendererDisplayTest, TheCameraSwitchesToOrthographicAtRunTime) {
    Camera& cam = MakeCamera({0, 0, -10});
    MakeBody(m_cube, {0, 0, 0}, {Colored({1, 1, 1, 1}, nullptr, Material::Shading::Unlit)}, 2.0f);
    DrawFrame();
    cam.orthographic = true;  // half height 2: the cube of edge 2 fills half the height
    DrawFrame();
    // The cube reaches one unit from the centre, and one unit is 480 / 4 = 120 pixels: its top
    // edge is at 240 + 120 = 360. The samples at 354 and 366 allow six pixels on either side, and
    // the lower edge is checked the same way.
    const int quarter = kHeight / 4;
    EXPECT_GT(Pixel(kWidth / 2, kHeight / 2 + quarter - 6).g, 240);
    EXPECT_LT(Pixel(kWidth / 2, kHeight / 2 + quarter + 6).g, 60);
    EXPECT_GT(Pixel(kWidth / 2, kHeight / 2 - quarter + 6).g, 240);
    EXPECT_LT(Pixel(kWidth / 2, kHeight / 2 - quarter - 6).g, 60);
}

TEST_F(RendererDisplayTest, TransparentSurfacesBlendOverWhatIsBehindThem) {
    MakeCamera({0, 0, -10});
    // Made nearest first: drawing in that order would hide the far surfaces' colour.
    MakeBody(m_cube, {0, 0, -2},
             {Colored({0, 0, 1, 0.5f}, nullptr, Material::Shading::Transparent)}, 1.0f);
    MakeBody(m_cube, {0, 0, 0}, {Colored({0, 1, 0, 0.5f}, nullptr, Material::Shading::Transparent)},
             1.5f);
    MakeBody(m_cube, {0, 0, 3}, {Colored({1, 0, 0, 1}, nullptr, Material::Shading::Unlit)}, 4.0f);
    DrawFrame();
    const Rgb p = Pixel(kWidth / 2, kHeight / 2);
    // Red, then half green over it, then half blue over that: a quarter of the red shows, and
    // twice as much of the (lit) blue as of the green. Back faces would blend in twice.
    EXPECT_NEAR(p.r, 64, 8);
    EXPECT_GT(p.b, p.g * 16 / 10);
    EXPECT_GT(p.g, 10);
}

TEST_F(RendererDisplayTest, ScreenshotsAreUprightPngs) {
    MakeCamera({0, 0, -10});
    renderer->SetUIProvider([] {
        return UIDrawList{Quad(0, 440, 270, 480, {250, 250, 250, 255})};
    });
    DrawFrame();
    const testsupport::TempDir dir("screenshot");
    const auto path = dir / "frame.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path.string()));
    int w = 0, h = 0, n = 0;
    stbi_uc* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_EQ(png[0], 250) << "the top row of the file is the top of the screen";
    EXPECT_LT(png[(static_cast<std::size_t>(h - 1) * w) * 4], 60);
    stbi_image_free(png);
}

TEST_F(RendererDisplayTest, ACameraDrawsItsLayerIntoATextureThatTheUIShows) {
    constexpr int kStage = 10;
    Camera& main = MakeCamera({0, 0, -10});
    main.cullingMask = ~(1 << kStage);
    MakeBody(m_cube, {0, 0, 0}, {Colored({0, 1, 0, 1}, nullptr, Material::Shading::Unlit)}, 2.0f);
    auto& staged = MakeBody(m_cube, {0, 0, 0},
                            {Colored({1, 0, 0, 1}, nullptr, Material::Shading::Unlit)}, 1.0f);
    staged.GetGameObject().SetLayer(kStage);
    staged.GetTransform().SetPosition({50, 0, 0});

    RenderTexture view("view", 64, 64);
    auto& eye = GetWorld().CreateGameObject("Stage Camera");
    eye.GetTransform().SetPosition({50, 0, -4});
    auto& stageCamera = eye.AddComponent<Camera>();
    stageCamera.targetTexture = &view;
    stageCamera.cullingMask = 1 << kStage;
    stageCamera.backgroundColor = Color{0, 0, 1, 1};
    EXPECT_FLOAT_EQ(stageCamera.Aspect(), 1.0f) << "the texture's, not the window's";
    renderer->SetUIProvider([&view] {
        UIDrawBatch picture = Quad(10, 10, 110, 110, {255, 255, 255, 255});
        picture.texture = &view;
        UIDrawList list{picture, Quad(90, 90, 110, 110, {255, 230, 0, 255})};
        return list;
    });
    DrawFrame();

    EXPECT_EQ(renderer->Stats().cameraTargets, 1);
    EXPECT_EQ(renderer->Stats().cameraRedraws, 1);
    const Rgb inside = Pixel(60, 60), corner = Pixel(14, 14), over = Pixel(100, 100);
    EXPECT_EQ(std::tie(inside.r, inside.g, inside.b), std::make_tuple(255, 0, 0)) << "the stage";
    EXPECT_EQ(std::tie(corner.r, corner.g, corner.b), std::make_tuple(0, 0, 255))
        << "the stage camera's background";
    EXPECT_EQ(std::tie(over.r, over.g, over.b), std::make_tuple(255, 230, 0))
        << "controls drawn after the picture stay on top";
    const Rgb board = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_EQ(std::tie(board.r, board.g, board.b), std::make_tuple(0, 255, 0));
    for (int y = 120; y < m_h; y += 3)
        for (int x = 0; x < m_w; x += 3)
            ASSERT_LT(Pixel(x, y).r, 30) << "the main camera drew the stage at " << x << "," << y;

    // What the picture shows stands still: it is not drawn again, and still shown. A change
    // outside the camera's layers leaves it be; a change of its own bodies draws it anew.
    const Rgb first = Pixel(60, 60);
    main.backgroundColor = Color{0.3f, 0.3f, 0.3f, 1};
    DrawFrame();
    EXPECT_EQ(renderer->Stats().cameraRedraws, 0) << "nothing on the stage changed";
    EXPECT_EQ(renderer->Stats().cameraTargets, 1) << "its picture is still in use";
    const Rgb kept = Pixel(60, 60);
    EXPECT_EQ(std::tie(kept.r, kept.g, kept.b), std::tie(first.r, first.g, first.b));
    staged.GetMaterial(0)->color = Color{1, 1, 0, 1};
    DrawFrame();
    EXPECT_EQ(renderer->Stats().cameraRedraws, 1);
    const Rgb changed = Pixel(60, 60);
    EXPECT_EQ(std::tie(changed.r, changed.g, changed.b), std::make_tuple(255, 255, 0));
    staged.GetTransform().SetPosition({51, 0, 0});
    DrawFrame();
    EXPECT_EQ(renderer->Stats().cameraRedraws, 1) << "the body moved";
    stageCamera.backgroundColor = Color{0, 1, 1, 1};
    DrawFrame();
    EXPECT_EQ(renderer->Stats().cameraRedraws, 1) << "the background changed";

    stageCamera.SetEnabled(false);
    DrawFrame();
    EXPECT_EQ(renderer->Stats().cameraTargets, 0) << "a disabled camera draws nothing";
}

// A frame smaller than the window, scaled up into it and shown.
class PresentingRendererTest : public RendererDisplayTest {
protected:
    RendererConfig Config() const override {
        RendererConfig rc;
        rc.width = kWidth / 2;
        rc.height = kHeight / 2;
        return rc;
    }
};

TEST_F(PresentingRendererTest, FramesAreShownInTheWindowWithoutGlErrors) {
    MakeCamera({0, 0, -10});
    MakeBody(m_cube, {0, 0, 0}, {Colored({0.2f, 0.7f, 0.3f, 1})}, 2.0f);
    {
        testsupport::DisplayStackLeaks quiet;
        // DrawFrame does not fit here: it expects a picture of the window's size, and these frames
        // are 135 x 240.
        m_engine->Run(3);
    }
    // The message is evaluated when the check fails, and then the log has at least one line for
    // front to return.
    EXPECT_FALSE(log.Contains("Render:")) << log.Lines().front();
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(m_pixels, w, h));
    EXPECT_EQ(w, kWidth / 2);
    EXPECT_EQ(renderer->Stats().frames, 3);
}

// A window a person plays in draws a frame only when what it shows changed (and once a second
// regardless), so that a still screen costs next to nothing.
class StillFrameRendererTest : public RendererDisplayTest {
protected:
    RendererConfig Config() const override {
        RendererConfig rc;
        rc.skipUnchangedFrames = true;
        return rc;
    }
    // The frames counter runs on from the renderer's start, so the difference is the number of
    // frames drawn during this call, which may be less than the number run.
    int DrawsOver(int frames) {
        const int before = renderer->Stats().frames;
        testsupport::DisplayStackLeaks quiet;
        m_engine->Run(frames);
        return renderer->Stats().frames - before;
    }
};

TEST_F(StillFrameRendererTest, OnlyAChangeOfWhatIsShownDrawsAgain) {
    MakeCamera({0, 0, -10});
    MeshRenderer& body = MakeBody(m_cube, {0, 0, 0}, {Colored({0.2f, 0.7f, 0.3f, 1})});
    RenderTexture view("view", 32, 32);
    auto& eye = GetWorld().CreateGameObject("Stage Camera");
    auto& stageCamera = eye.AddComponent<Camera>();
    stageCamera.targetTexture = &view;
    Color32 caption{250, 250, 250, 255};
    renderer->SetUIProvider([&caption] { return UIDrawList{Quad(0, 440, 270, 480, caption)}; });

    EXPECT_EQ(DrawsOver(10), 1) << "a still screen is drawn once";
    body.GetTransform().SetPosition({0.5f, 0, 0});
    EXPECT_EQ(DrawsOver(10), 1) << "a body moved";
    body.GetMaterial(0)->color = Color{1, 0, 0, 1};
    EXPECT_EQ(DrawsOver(10), 1) << "a colour changed";
    caption = Color32{0, 0, 0, 255};
    EXPECT_EQ(DrawsOver(10), 1) << "the UI changed";
    // The picture this camera draws into appears nowhere in the UI, yet the camera's move counts
    // as a change.
    eye.GetTransform().SetPosition({0, 1, -4});
    EXPECT_EQ(DrawsOver(10), 1) << "a camera drawing into a picture moved";
    // The last change was drawn during the ten frames before, so these sixty contain one regular
    // redraw and not two.
    EXPECT_EQ(DrawsOver(60), 1) << "once a second even when nothing changed";
    EXPECT_FALSE(log.Contains("Render:"));
}

// Still things drawn once into a kept picture, and only what moves drawn over a copy of it: the
// frames must be exactly those a second renderer draws from scratch at the same time.
class KeptStillRendererTest : public RendererDisplayTest {
protected:
    // A skip or a fatal failure in the base SetUp returns from that function alone, so it is
    // checked here before m_engine is used. The second renderer takes the same config except for
    // keepStill, so a difference in the pixels comes from keeping; the log is cleared again after
    // its installation.
    void SetUp() override {
        RendererDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RendererConfig rc = Config();
        rc.keepStill = 0;
        reference = Renderer::Install(*m_engine, rc);
        ASSERT_NE(reference, nullptr);
        log.Clear();
    }
    RendererConfig Config() const override {
        RendererConfig rc;
        rc.present = false;
        rc.keepStill = 1;
        return rc;
    }
    void SetUI(const std::function<UIDrawList()>& provider) {
        renderer->SetUIProvider(provider);
        reference->SetUIProvider(provider);
    }
    // Draws a frame with both; the number of bytes that differ.
    int Mismatch() {
        // One engine frame draws with both renderers, so the two pictures show the same moment of
        // the scene. The shorter length bounds the loop, so a size mismatch is reported by the
        // check above it and the loop does not read past the end.
        DrawFrame();
        std::vector<std::uint8_t> fromScratch;
        int w = 0, h = 0;
        EXPECT_TRUE(reference->ReadPixels(fromScratch, w, h));
        EXPECT_EQ(fromScratch.size(), m_pixels.size());
        int differ = 0;
        for (std::size_t i = 0; i < std::min(fromScratch.size(), m_pixels.size()); ++i)
            differ += fromScratch[i] != m_pixels[i];
        return differ;
    }
    Renderer* reference = nullptr;
};

TEST_F(KeptStillRendererTest, FramesOverTheKeptPictureMatchFramesDrawnFromScratch) {
    Camera& camera = MakeCamera({0, 0, -10});
    // A see-through backdrop far behind, a see-through sprite in front of the moving body's
    // path, and a see-through body resting beside it: drawing everything blends these after
    // the moving body, which must look the same over the kept picture.
    const Texture sky = SolidTexture("sky", 4, {90, 160, 220, 200});
    const Sprite backdrop = Sprite::FromTexture(sky, 0.4f);  // ten units across
    auto& back = GetWorld().CreateGameObject("Backdrop");
    back.GetTransform().SetPosition({0, 0, 5});
    back.AddComponent<SpriteRenderer>().sprite = &backdrop;
    const Texture glass = SolidTexture("glass", 4, {250, 40, 40, 128});
    const Sprite pane = Sprite::FromTexture(glass, 4.0f);  // one unit across
    auto& front = GetWorld().CreateGameObject("Pane");
    front.GetTransform().SetPosition({0.3f, 0, -2});
    front.AddComponent<SpriteRenderer>().sprite = &pane;
    MakeBody(m_cube, {0, 1.5f, 0},
             {Colored({0.2f, 1, 0.3f, 0.5f}, nullptr, Material::Shading::Transparent)});
    MeshRenderer& resting = MakeBody(m_cube, {-1.2f, -2, 0}, {Colored({0.9f, 0.6f, 0.1f, 1})});
    MeshRenderer& waking = MakeBody(m_cube, {1.2f, -2, 0}, {Colored({0.6f, 0.2f, 0.8f, 1})});
    MeshRenderer& moving = MakeBody(m_cube, {-2, 0.6f, 0}, {Colored({0.1f, 0.4f, 0.9f, 1})}, 0.8f);
    // See-through too: drawn twice over itself, it would show.
    SetUI([] { return UIDrawList{Quad(0, 440, 270, 480, {250, 250, 250, 128})}; });

    int keptFrames = 0, rebuilds = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // Moves a tenth of a unit a frame, from -2 to 1.9, and so passes behind the pane. The
        // other changes are spread out, with frames between them in which the rest stays still: a
        // colour at 16, a body from 22 to 25, the camera at 36.
        const float x = -2.0f + 0.1f * static_cast<float>(frame);
        moving.GetTransform().SetPosition({x, 0.6f, 0});
        if (frame == 16) resting.GetMaterial(0)->color = Color{0.1f, 0.9f, 0.1f, 1};
        if (frame >= 22 && frame < 26)
            waking.GetTransform().SetPosition({1.2f, -2.0f + 0.1f * (frame - 21), 0});
        if (frame == 36) camera.GetTransform().SetPosition({0.2f, 0, -10});
        ASSERT_EQ(Mismatch(), 0) << "frame " << frame;
        keptFrames += renderer->Stats().kept > 0;
        rebuilds += renderer->Stats().keptRebuilds;
    }
    // These bounds show that the matching frames did not come from drawing everything anew: at
    // least half of the 40 frames use something kept, and the picture is rebuilt three to eight
    // times, not once a frame.
    EXPECT_GE(keptFrames, 20) << "still things were kept";
    EXPECT_GE(rebuilds, 3) << "kept anew after a colour changed, a body moved, the camera moved";
    EXPECT_LE(rebuilds, 8);
    EXPECT_FALSE(log.Contains("Render:"));
}

// A UI that stays as it was, over pixels that stay too, is left in the frame rather than drawn
// again; it is drawn again when it changes or when something moves under or over it.
TEST_F(KeptStillRendererTest, AStandingUIIsLeftInTheFrameUntilItOrWhatIsUnderItChanges) {
    MakeCamera({0, 0, -10});
    MakeBody(m_cube, {0, -2, 0}, {Colored({0.9f, 0.6f, 0.1f, 1})});
    MeshRenderer& moving = MakeBody(m_cube, {-2, -0.5f, 0}, {Colored({0.1f, 0.4f, 0.9f, 1})}, 0.6f);
    int score = 0;
    SetUI([&score] {
        return UIDrawList{
            Quad(0, 400, 270, 480, {250, 250, 250, 128}),
            Quad(10.0f + static_cast<float>(score), 410, 40, 440, {200, 20, 20, 255})};
    });
    int stood = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // Along the middle, then up through the UI's band and back, as a body that is thrown.
        const float y = frame >= 20 && frame < 30 ? 3.5f : -0.5f;
        moving.GetTransform().SetPosition({-2.0f + 0.1f * static_cast<float>(frame), y, 0});
        if (frame == 15 || frame == 35) ++score;
        ASSERT_EQ(Mismatch(), 0) << "frame " << frame;
        const bool standing = renderer->Stats().uiDrawCalls == 0;
        stood += standing;
        if (frame == 15 || frame == 35) {
            EXPECT_FALSE(standing) << "the UI changed, frame " << frame;
        }
        if (frame >= 20 && frame <= 30) {
            EXPECT_FALSE(standing) << "a body in it, frame " << frame;
        }
    }
    EXPECT_GE(stood, 15) << "the UI stood while the body moved clear of it";
}

// The same over a scene drawn smaller than the frame and scaled up: the kept picture is of the
// scene's size, and the UI, drawn over the scaled frame, never enters it.
TEST_F(KeptStillRendererTest, AScaledSceneOverTheKeptPictureMatchesOneDrawnFromScratch) {
    MakeCamera({0, 0, -10});
    for (int i = 0; i < 6; ++i)
        MakeBody(m_cube, {-2.5f + static_cast<float>(i), -2, 0}, {Colored({0.9f, 0.6f, 0.1f, 1})});
    MeshRenderer& moving = MakeBody(m_cube, {-2, 0.6f, 0}, {Colored({0.1f, 0.4f, 0.9f, 1})}, 0.8f);
    SetUI([] { return UIDrawList{Quad(0, 380, 270, 480, {250, 250, 250, 128})}; });
    renderer->SetScenePixels(kWidth * kHeight / 3);
    reference->SetScenePixels(kWidth * kHeight / 3);
    int keptFrames = 0;
    for (int frame = 0; frame < 24; ++frame) {
        // Up into the UI's band and down again.
        const float y = 0.6f + 0.25f * static_cast<float>(frame < 12 ? frame : 24 - frame);
        moving.GetTransform().SetPosition({-2.0f + 0.15f * static_cast<float>(frame), y, 0});
        ASSERT_EQ(Mismatch(), 0) << "frame " << frame;
        keptFrames += renderer->Stats().kept > 0;
        EXPECT_LT(renderer->LastSceneSize().height, kHeight);
    }
    EXPECT_GE(keptFrames, 12) << "still things were kept";
}

TEST(RendererInstallTest, AHeadlessEngineKeepsTheNullRenderer) {
    const testsupport::TempDir dir("headless-render");
    EngineConfig config;
    config.dataPath = dir;
    Engine headless(std::move(config));
    EXPECT_EQ(Renderer::Install(headless), nullptr);
    EXPECT_EQ(Renderer::Current(), nullptr);
    headless.Run(2);
}

}  // namespace
