// Frame time of the GL renderer, offscreen at 540 x 960: a full board of 150 numbered bodies
// with its walls, beside an empty frame of the same size. Needs a display (xvfb-run works, with
// Mesa's software GL); without one each benchmark reports why it skipped.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/gl/Renderer.h"

namespace {

using namespace engine;

struct BenchScene {
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
    Mesh ball = Primitives::Sphere(32, 16);
    Mesh cube = Primitives::Cube();
    std::vector<Texture> numbers;

    bool Start(int samples) {
        SdlBackendConfig sdl;
        sdl.hidden = true;
        sdl.fixedTimestep = true;
        auto backend = SdlBackend::Create(sdl);
        if (!backend) return false;
        EngineConfig config;
        config.dataPath = std::filesystem::temp_directory_path() / "doubledrop-bench-render";
        config.backend = std::move(backend);
        engine = std::make_unique<Engine>(std::move(config));
        RendererConfig rc;
        rc.width = 540;
        rc.height = 960;
        rc.present = false;
        rc.samples = samples;
        renderer = Renderer::Install(*engine, rc);
        if (!renderer) return false;
        AddCamera();
        return true;
    }

    void AddCamera() {
        auto& go = engine->GetWorld().CreateGameObject("Main Camera");
        go.tag = "MainCamera";
        go.GetTransform().SetPosition({0, 1, -22});
        go.AddComponent<Camera>().fieldOfView = 40.0f;
    }

    void Add(const Mesh& mesh, Vector3 at, Vector3 scale, std::vector<Material> materials) {
        auto& go = engine->GetWorld().CreateGameObject("Body");
        go.GetTransform().SetPosition(at);
        go.GetTransform().SetLocalScale(scale);
        go.GetTransform().SetEulerAngles({at.x * 7.0f, at.y * 11.0f, 0});
        go.AddComponent<MeshFilter>().mesh = &mesh;
        go.AddComponent<MeshRenderer>().SetMaterials(std::move(materials));
    }

    // 150 balls, their number on submesh 0 (one of 12 textures) and their colour on submesh 1,
    // in a board of two walls and a floor.
    void FillBoard() {
        const std::vector<std::uint32_t> all = ball.triangles;
        const auto cut = static_cast<std::ptrdiff_t>(all.size() / 6 * 3);
        ball.SetSubMeshes({{all.begin(), all.begin() + cut}, {all.begin() + cut, all.end()}});
        for (int i = 0; i < 12; ++i) {
            std::vector<std::uint8_t> px(128 * 128 * 4, static_cast<std::uint8_t>(40 + i * 16));
            numbers.emplace_back("number" + std::to_string(i), 128, 128, std::move(px));
        }
        for (int i = 0; i < 150; ++i) {
            Material number;
            number.mainTexture = &numbers[static_cast<std::size_t>(i % 12)];
            Material body;
            body.color = Color{0.3f + (i % 5) * 0.15f, 0.8f - (i % 3) * 0.2f, 0.4f, 1.0f};
            const Vector3 at(static_cast<float>(i % 10) * 1.0f - 4.5f,
                             static_cast<float>(i / 10) * 1.0f - 7.0f, (i % 2) * 0.3f);
            Add(ball, at, Vector3(0.95f), {number, body});
        }
        Material wood;
        wood.color = Color{0.55f, 0.38f, 0.25f, 1.0f};
        for (float x : {-5.4f, 5.4f})
            Add(cube, {x, 0.5f, 0}, {0.4f, 16, 3}, {wood});
        Add(cube, {0, -7.9f, 0}, {11.2f, 0.4f, 3}, {wood});
    }
};

void DrawFrames(benchmark::State& state, bool fullBoard) {
    BenchScene scene;
    if (!scene.Start(static_cast<int>(state.range(0)))) {
        state.SkipWithError(
            "no display: no window with an OpenGL 3.3 context (run under xvfb-run)");
        return;
    }
    if (fullBoard) scene.FillBoard();
    scene.engine->Run(1);  // uploads happen here, not in the timed frames
    for (auto _ : state) {
        scene.renderer->DrawFrame();
        scene.renderer->Finish();
    }
    state.counters["draw_calls"] = scene.renderer->Stats().drawCalls;
    state.counters["instances"] = scene.renderer->Stats().instances;
}

void BM_EmptyFrame540x960(benchmark::State& state) {
    DrawFrames(state, false);
}
BENCHMARK(BM_EmptyFrame540x960)
    ->ArgName("msaa")
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FullBoard150Bodies540x960(benchmark::State& state) {
    DrawFrames(state, true);
}
BENCHMARK(BM_FullBoard150Bodies540x960)
    ->ArgName("msaa")
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
