// What a save costs the main thread, on a fast disk and on a slow one (every flush delayed by
// the file layer's seam, as a laptop disk or an SD card takes tens of milliseconds to flush):
//
// - BM_Save/through_writer: one GameData::Save of an archive with a 30-body board, as the game
//   does it (serialize, hand over to the writer thread), beside BM_Save/on_main_thread: the same
//   save written and flushed on the calling thread, as the game did before the writer. Same
//   work per iteration: one save.
// - BM_AutoplayFrame: one frame of a cube autoplay (merges and drops save), over the same ten
//   minutes of play on both disks, with the longest frame and the frames over a 60 Hz budget.
// - BM_CubeAutoplay: five minutes of game time of a headless cube autoplay, from a fresh start to
//   the end of the program (which waits for the writer), on both disks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/AutoPlayer.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/json/Record.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"
#include "tests/support/GameBoot.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A booted game on a fresh data folder, with the flushes of the disk slowed by `delayMs`.
class Game {
public:
    explicit Game(int delayMs) {
        engine::Log::SetEcho(false);
        engine::FileFaults::SetFlushDelay(std::chrono::milliseconds(delayMs));
        engine::EngineConfig cfg;
        cfg.dataPath = m_data;
        cfg.assetRoots = {fs::path(DOUBLEDROP_BUILD_ASSETS),
                          fs::path(DOUBLEDROP_SOURCE_DIR) / "assets"};
        m_engine = std::make_unique<engine::Engine>(std::move(cfg));
        testsupport::BootGame(*m_engine);
    }
    ~Game() {
        m_engine.reset();  // waits for the writer
        engine::FileFaults::Clear();
    }
    engine::Engine& Engine() { return *m_engine; }
    void Autoplay(game::GameType mode) {
        app::StartMode(mode);
        engine::CreateGameObject("AutoPlayer").AddComponent<app::AutoPlayer>();
    }

private:
    testsupport::TempDir m_data{"bench-saves"};
    std::unique_ptr<engine::Engine> m_engine;
};

std::vector<game::CubeInfo> ThirtyBodies() {
    std::vector<game::CubeInfo> board;
    for (int i = 0; i < 30; ++i)
        board.push_back(game::CubeInfo{1 + i % 9, -2.1f + 0.6f * static_cast<float>(i % 8),
                                       -2.5f + 0.62f * static_cast<float>(i / 8), 0.0f, 0.0f, 0.0f,
                                       12.5f * static_cast<float>(i)});
    return board;
}

void BM_Save(benchmark::State& state) {
    const bool onMainThread = state.range(0) != 0;
    const int delayMs = static_cast<int>(state.range(1));
    Game g(delayMs);
    app::StartMode(game::GameType::Cube);
    game::GameData& data = game::GameData::Instance();
    data.SaveCubeInfo(ThirtyBodies());
    g.Engine().Writer().Flush();
    const std::string path = game::StaticData::Instance().ArchiveFilePath;
    std::size_t bytes = 0;
    for (auto _ : state) {
        data.PlayerInfo().Gold += 1;
        if (onMainThread) {
            const std::string text = engine::json::Write(data.PlayerInfo()) + "\n";
            bytes = text.size();
            engine::WriteFileAtomically(path, text);
        } else {
            data.Save();
        }
    }
    g.Engine().Writer().Flush();  // after the timed loop
    if (bytes) state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Save)
    ->ArgNames({"on_main_thread", "flush_delay_ms"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 30})
    ->Args({1, 30})
    ->Unit(benchmark::kMicrosecond);

void BM_AutoplayFrame(benchmark::State& state) {
    Game g(static_cast<int>(state.range(0)));
    g.Autoplay(game::GameType::Cube);
    g.Engine().Run(60);
    double longest = 0.0;
    int overBudget = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        g.Engine().Frame();
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        longest = std::max(longest, took.count());
        overBudget += took.count() > 1e6 / 60.0 ? 1 : 0;
    }
    state.counters["longest_frame_us"] = longest;
    state.counters["frames_over_16.7ms"] = overBudget;
}
// The same ten minutes of play on both disks (the built-in player and the game are seeded).
BENCHMARK(BM_AutoplayFrame)
    ->ArgName("flush_delay_ms")
    ->Arg(0)
    ->Arg(30)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(36000);

void BM_CubeAutoplay(benchmark::State& state) {
    constexpr int kFrames = 5 * 60 * 60;
    for (auto _ : state) {
        Game g(static_cast<int>(state.range(0)));
        g.Autoplay(game::GameType::Cube);
        g.Engine().Run(kFrames);
    }
    state.counters["game_seconds_per_second"] = benchmark::Counter(
        static_cast<double>(kFrames) / 60.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CubeAutoplay)
    ->ArgName("flush_delay_ms")
    ->Arg(0)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
