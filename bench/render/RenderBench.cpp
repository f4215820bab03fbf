// Frame time of the GL renderer at the game's default window size (540 x 960), offscreen, in
// the game's own scene: a full board of 150 bodies of every ball style, of the Cube and the
// numbered Cube mode, beside an empty frame (nothing but the clear and the resolve) and the
// empty board (scenery and HUD, no bodies), all in one run. The bodies are the generated meshes,
// dropped in rows and settled by the game's physics, each claimed so that none merges. As in
// play, the held body slides along the top every frame, so a renderer that keeps what stands
// still (the pile, the scenery) still draws what moves; `/rebuilt` draws the kept picture anew
// every frame (a merge waking the pile), `/direct` draws everything every frame. The same again
// at 1920 x 1080 (`...1080`), where a renderer on the CPU draws the scene smaller and scales it
// up under the UI (see SceneResolution); `/fullres` draws it at the frame's own size.
//
// Needs a display (xvfb-run works, with Mesa's software GL); without one each benchmark reports
// why it skipped.
//
//     xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/render/bench_render
//     ... --shots DIR    also writes DIR/<scene>.png of each measured frame, to look at
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/DrawListBuilder.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Cube.h"
#include "game/battle/CubeManager.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameBoot.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using game::GameType;

// The game's default window, and a full-HD screen (F11 on a laptop).
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kFullWidth = 1920;
constexpr int kFullHeight = 1080;
constexpr int kBodies = 150;

std::string g_shotsDir;

std::unique_ptr<engine::Backend> MakeBackend(int width, int height) {
    engine::SdlBackendConfig sdl;
    sdl.width = width;
    sdl.height = height;
    sdl.hidden = true;
    sdl.fixedTimestep = true;
    return engine::SdlBackend::Create(sdl);
}

engine::EngineConfig MakeConfig(const fs::path& data, std::unique_ptr<engine::Backend> backend) {
    engine::EngineConfig cfg;
    cfg.dataPath = data;
    cfg.assetRoots = {DOUBLEDROP_BUILD_ASSETS, fs::path(DOUBLEDROP_SOURCE_DIR) / "assets"};
    cfg.backend = std::move(backend);
    return cfg;
}

engine::RendererConfig Offscreen(int width, int height) {
    engine::RendererConfig rc;
    rc.width = width;
    rc.height = height;
    rc.present = false;
    return rc;
}

// How a benchmark has the renderer draw: multisampling as it chooses for this GPU or forced,
// meshes at the level of detail for their size (within the pixels of error the renderer allows
// itself, or within one as on a GPU) or always at their finest.
struct Quality {
    int samples = engine::Multisampling::kAutomatic;
    bool finest = false;
    bool asOnAGpu = false;
    // What stands still: kept as the renderer chooses, drawn anew every frame, never kept.
    enum class Still { Automatic, Rebuilt, Direct };
    Still still = Still::Automatic;
    // The most pixels the scene is drawn with before it is scaled up: as the renderer chooses
    // (fewer than a full-HD frame's on the CPU), or 0 for the frame's own size.
    int scenePixels = engine::SceneResolution::kAutomatic;
};

// What is drawn: nothing at all, or the game in a mode with or without its full board, in a
// window of this size.
struct SceneKey {
    enum class Kind { Empty, Board };
    Kind kind = Kind::Empty;
    GameType mode = GameType::Ball;
    bool bodies = false;
    int width = kWidth;
    int height = kHeight;
    bool operator==(const SceneKey&) const = default;
};

// One engine at a time (the game's singletons are process-wide); kept between benchmarks that
// draw the same scene, so a style switch does not build the pile again.
class Scene;
std::unique_ptr<Scene> g_current;

class Scene {
public:
    static Scene* Get(const SceneKey& key) {
        std::unique_ptr<Scene>& current = g_current;
        if (current && current->m_key == key) return current.get();
        current.reset();
        auto scene = std::unique_ptr<Scene>(new Scene(key));
        if (!scene->m_renderer) return nullptr;
        current = std::move(scene);
        return current.get();
    }

    ~Scene() {
        m_renderer = nullptr;
        m_engine.reset();
    }

    engine::Renderer& Renderer() { return *m_renderer; }

    void UseStyle(const std::string& mesh) { game::BattleManager::Instance().CutAllMesh(mesh); }
    void Use(const Quality& q) {
        m_renderer->SetMultisampling(q.samples);
        m_renderer->SetFinestDetail(q.finest);
        m_renderer->SetLodTolerance(q.asOnAGpu ? 1.0f : m_ownTolerance);
        m_renderer->SetKeepStill(q.still != Quality::Still::Direct && !q.asOnAGpu && m_ownKeep);
        m_rebuildEach = q.still == Quality::Still::Rebuilt;
        m_renderer->SetScenePixels(q.scenePixels);
    }

    // One frame of play as the renderer sees it: the held body a little further along the top.
    void DrawFrame() {
        if (m_held) {
            m_slide = std::fmod(m_slide + 0.02f, 4.0f);
            const float x = m_heldStart.x - 2.0f + std::abs(m_slide - 2.0f) * 2.0f;
            m_held->GetTransform().SetPosition({x, m_heldStart.y, m_heldStart.z});
        }
        if (m_rebuildEach) m_renderer->ForgetStill();
        m_renderer->DrawFrame();
    }

    // Enough frames that uploads fall outside the timed ones and what stands still is kept;
    // then the picture, when asked.
    void Warm(const std::string& name) {
        for (int i = 0; i < 2 * engine::Renderer::kStillFrames; ++i)
            DrawFrame();
        m_renderer->Finish();
        if (g_shotsDir.empty()) return;
        std::string file = name;
        for (char& c : file)
            if (c == '/' || c == ':') c = '-';
        fs::create_directories(g_shotsDir);
        m_renderer->SaveScreenshot((fs::path(g_shotsDir) / (file + ".png")).string());
    }

private:
    explicit Scene(const SceneKey& key) : m_key(key) {
        auto backend = MakeBackend(key.width, key.height);
        if (!backend) return;
        engine::Log::SetEcho(!g_shotsDir.empty());
        m_engine = std::make_unique<engine::Engine>(MakeConfig(m_data, std::move(backend)));
        if (key.kind == SceneKey::Kind::Empty) {
            auto& go = m_engine->GetWorld().CreateGameObject("Main Camera");
            go.tag = "MainCamera";
            go.AddComponent<engine::Camera>();
        } else {
            if (!testsupport::BootGame(*m_engine)) return;
            app::StartMode(key.mode);
            if (game::StartPanel* start = game::UIManager::Instance().StartPanel.Get())
                if (key.mode == GameType::Ball) start->StartGame();
            m_engine->Run(2);
            if (key.bodies) BuildPile();
        }
        if (key.kind == SceneKey::Kind::Board) FindHeld();
        // Installed once the pile has settled, so that settling draws nothing.
        m_renderer = engine::Renderer::Install(*m_engine, Offscreen(key.width, key.height));
        if (m_renderer) m_ownTolerance = m_renderer->LodTolerance();
        if (m_renderer) m_ownKeep = m_renderer->KeepsStill();
        if (m_renderer && key.kind == SceneKey::Kind::Board)
            m_renderer->SetUIProvider([] { return engine::ui::BuildDrawList(); });
    }

    // Rows of small bodies dropped in one after another, as a long game leaves the board; each
    // is claimed so that neighbours of one number never merge.
    void BuildPile() {
        game::BattleManager& battle = game::BattleManager::Instance();
        if (game::Cube* held = battle.cube.Get()) held->Recycle();
        battle.isPause = true;  // no held bodies are made while the pile stands
        constexpr int kPerRow = 8;
        const int levels[] = {1, 2, 1, 3, 2, 1, 4, 2};
        for (int i = 0; i < kBodies; ++i) {
            battle.CreateCube(levels[i % 8], false);
            game::Cube* c = battle.cube.Get();
            c->GetTransform().SetPosition({-2.1f + 0.6f * static_cast<float>(i % kPerRow),
                                           7.5f + 0.05f * static_cast<float>(i % 3), 0.0f});
            c->OpenRigidbody();
            c->isCollision = true;
            if (i % kPerRow == kPerRow - 1) m_engine->Run(24);
        }
        battle.cube = nullptr;
        battle.isControl = false;
        m_engine->Run(420);
        // The next body, held at the top as in play (the pile keeps it from being dropped).
        battle.CreateCube(1, false);
    }

    // The held body, which the benchmark slides along the top.
    void FindHeld() {
        if (game::Cube* held = game::BattleManager::Instance().cube.Get()) {
            m_held = &held->GetGameObject();
            m_heldStart = m_held->GetTransform().Position();
        }
    }

    SceneKey m_key;
    testsupport::TempDir m_data{"bench-render"};
    std::unique_ptr<engine::Engine> m_engine;
    engine::Renderer* m_renderer = nullptr;
    float m_ownTolerance = 1.0f;  // what the renderer chose for itself
    bool m_ownKeep = false;
    bool m_rebuildEach = false;
    engine::GameObject* m_held = nullptr;
    engine::Vector3 m_heldStart{0.0f};
    float m_slide = 0.0f;
};

void DrawFrames(benchmark::State& state, Scene* scene, const std::string& name) {
    if (!scene) {
        state.SkipWithError(
            "no display: no window with an OpenGL 3.3 context (run under xvfb-run)");
        return;
    }
    scene->Warm(name);
    // "Every frame within a refresh" is about the slowest frame, not the mean.
    double slowest = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene->DrawFrame();
        scene->Renderer().Finish();
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
    }
    state.counters["slowest_ms"] = slowest;
    const engine::RenderStats& stats = scene->Renderer().Stats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["bodies"] = static_cast<double>(game::CubeManager::Instance().cubeList.size());
    state.counters["samples"] = scene->Renderer().Samples();
    state.counters["kept"] = stats.kept;
    state.counters["sceneHeight"] = scene->Renderer().LastSceneSize().height;
}

// Each scene as the renderer draws it by itself (multisampling chosen for this GPU, levels of
// detail by size), then as on a GPU (4x multisampling, levels of detail within a pixel) and with
// every mesh at its finest.
void RegisterAll() {
    auto add = [](const std::string& name, SceneKey key, std::string style, Quality quality) {
        benchmark::RegisterBenchmark(name.c_str(),
                                     [key, style, name, quality](benchmark::State& state) {
                                         Scene* scene = Scene::Get(key);
                                         if (scene && !style.empty()) scene->UseStyle(style);
                                         if (scene) scene->Use(quality);
                                         DrawFrames(state, scene, name);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    const Quality automatic, msaa4{4, false, true}, finest{engine::Multisampling::kAutomatic, true};
    Quality rebuilt, direct;
    rebuilt.still = Quality::Still::Rebuilt;
    direct.still = Quality::Still::Direct;
    auto fullSize = [](Quality q) {
        q.scenePixels = 0;
        return q;
    };
    const SceneKey empty{SceneKey::Kind::Empty, GameType::Ball, false};
    add("EmptyFrame", empty, {}, automatic);
    add("EmptyFrame/msaa4", empty, {}, msaa4);
    const SceneKey emptyFull{SceneKey::Kind::Empty, GameType::Ball, false, kFullWidth, kFullHeight};
    add("EmptyFrame1080", emptyFull, {}, automatic);
    add("EmptyFrame1080/fullres", emptyFull, {}, fullSize(automatic));
    add("EmptyBoard", {SceneKey::Kind::Board, GameType::Ball, false}, {}, automatic);
    add("EmptyBoard/direct", {SceneKey::Kind::Board, GameType::Ball, false}, {}, direct);
    struct Board {
        std::string name;
        GameType mode;
        std::string style;
    };
    std::vector<Board> boards;
    for (const char* style :
         {"ball_classic", "ball_gem", "ball_planet", "ball_dice", "ball_melon", "ball_star"})
        boards.push_back({style, GameType::Ball, style});
    boards.push_back({"cube", GameType::Cube, {}});
    boards.push_back({"cubesz", GameType::CubeSZ, {}});
    for (const Board& b : boards) {
        const SceneKey key{SceneKey::Kind::Board, b.mode, true};
        add("FullBoard/" + b.name, key, b.style, automatic);
        add("FullBoard/" + b.name + "/rebuilt", key, b.style, rebuilt);
        add("FullBoard/" + b.name + "/direct", key, b.style, direct);
        add("FullBoard/" + b.name + "/msaa4", key, b.style, msaa4);
        add("FullBoard/" + b.name + "/finest", key, b.style, finest);
        const SceneKey full{SceneKey::Kind::Board, b.mode, true, kFullWidth, kFullHeight};
        add("FullBoard1080/" + b.name, full, b.style, automatic);
        add("FullBoard1080/" + b.name + "/rebuilt", full, b.style, rebuilt);
        add("FullBoard1080/" + b.name + "/direct", full, b.style, direct);
        add("FullBoard1080/" + b.name + "/rebuilt/fullres", full, b.style, fullSize(rebuilt));
        add("FullBoard1080/" + b.name + "/direct/fullres", full, b.style, fullSize(direct));
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) {
            g_shotsDir = argv[++i];
            continue;
        }
        rest.push_back(argv[i]);
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    g_current.reset();  // while the display stack is still up
    benchmark::Shutdown();
    return 0;
}
