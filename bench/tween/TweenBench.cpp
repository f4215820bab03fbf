// Cost of a frame of tweens: 200 running at once is a busy board (cubes landing and merging,
// panels fading), and the frame must not allocate once they are running.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TempDir.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counts every allocation of the program, so a benchmark can report those of its frames.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC pairs the replaced new and delete up wrongly once they are inlined into each other.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kTweens = 200;
constexpr float kFrame = 1.0f / 60.0f;
// Long enough that nothing completes while the benchmark runs.
constexpr float kForever = 1.0e6f;

class Board {
public:
    Board() {
        engine::EngineConfig config;
        config.dataPath = m_data;
        m_engine = std::make_unique<engine::Engine>(std::move(config));
        m_manager = &m_engine->AddModule<engine::TweenManager>();
    }
    engine::Transform& Cube() {
        return m_engine->GetWorld().CreateGameObject("cube").GetTransform();
    }
    engine::TweenManager& Manager() { return *m_manager; }

private:
    testsupport::TempDir m_data{"bench-tween"};
    std::unique_ptr<engine::Engine> m_engine;
    engine::TweenManager* m_manager = nullptr;
};

void ReportFrames(benchmark::State& state, long allocationsBefore) {
    const long allocations = g_allocations.load() - allocationsBefore;
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) /
                                                        static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_FrameOf200Moves(benchmark::State& state) {
    Board board;
    for (int i = 0; i < kTweens; ++i)
        engine::Tweens::Move(board.Cube(), engine::Vector3(static_cast<float>(i), 1.0f, 0.0f),
                             kForever);
    board.Manager().Step(kFrame, kFrame);
    const long before = g_allocations.load();
    for (auto _ : state)
        board.Manager().Step(kFrame, kFrame);
    ReportFrames(state, before);
}
BENCHMARK(BM_FrameOf200Moves);

void BM_FrameOf200ColourTos(benchmark::State& state) {
    Board board;
    auto colours = std::make_unique<engine::Color[]>(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        engine::Color* c = &colours[i];
        engine::Tweens::To<engine::Color>([c] { return *c; }, [c](engine::Color v) { *c = v; },
                                          engine::Color::Clear(), kForever);
    }
    board.Manager().Step(kFrame, kFrame);
    const long before = g_allocations.load();
    for (auto _ : state)
        board.Manager().Step(kFrame, kFrame);
    ReportFrames(state, before);
}
BENCHMARK(BM_FrameOf200ColourTos);

// 200 cubes each in a pop sequence of four scale steps and a spin alongside.
void BM_FrameOf200Sequences(benchmark::State& state) {
    Board board;
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform& cube = board.Cube();
        engine::Tweens::CreateSequence()
            .Append(engine::Tweens::Scale(cube, 1.5f, kForever))
            .Join(engine::Tweens::RotateAdd(cube, engine::Vector3(0.0f, 720.0f, 0.0f), kForever))
            .Append(engine::Tweens::Scale(cube, 0.8f, kForever))
            .Append(engine::Tweens::Scale(cube, 1.2f, kForever))
            .Append(engine::Tweens::Scale(cube, 1.0f, kForever));
    }
    board.Manager().Step(kFrame, kFrame);
    const long before = g_allocations.load();
    for (auto _ : state)
        board.Manager().Step(kFrame, kFrame);
    ReportFrames(state, before);
}
BENCHMARK(BM_FrameOf200Sequences);

// Creating 200 short tweens and playing them to the end: the cost of a burst of merges.
void BM_Burst200MovesOfAFifthOfASecond(benchmark::State& state) {
    Board board;
    std::vector<engine::Transform*> cubes;
    for (int i = 0; i < kTweens; ++i)
        cubes.push_back(&board.Cube());
    for (auto _ : state) {
        for (engine::Transform* cube : cubes)
            engine::Tweens::Move(*cube, engine::Vector3(1.0f), 0.2f);
        for (int frame = 0; frame < 12; ++frame)
            board.Manager().Step(kFrame, kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Burst200MovesOfAFifthOfASecond);

}  // namespace
