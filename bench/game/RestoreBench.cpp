// The start of a board-mode game whose archive holds a saved board of N bodies: boot, the mode's
// start with its restore, and the first second of play (60 frames), as a player's start is. The
// bodies lie at random spots inside the walls, many on top of one another, as a damaged or
// hand-made archive can hold them; the game restores only what the board can hold.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/Record.h"
#include "game/battle/CubeManager.h"
#include "game/data/StaticData.h"
#include "tests/support/GameBoot.h"
#include "tests/support/TempDir.h"

namespace {

// The archive, written into `dir`.
void WriteArchiveWithBodies(const std::filesystem::path& dir, int count) {
    game::PlayerInfo p = game::StaticData::NewPlayerInfo();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-2.2f, 2.2f);
    std::uniform_real_distribution<float> y(-2.5f, 6.0f);
    std::vector<game::CubeInfo> bodies;
    for (int i = 0; i < count; ++i)
        bodies.push_back({1 + i % 5, x(random), y(random)});
    p.CubeInfo->CubeDataList = bodies;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "persistentInfo.json") << engine::json::Write(p) << "\n";
}

void BM_StartWithSavedBodies(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const testsupport::TempDir work("bench-restore");
    const auto archive = work / "archive";
    const auto data = work / "run";
    WriteArchiveWithBodies(archive, static_cast<int>(state.range(0)));
    std::size_t bodies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::filesystem::copy_file(archive / "persistentInfo.json", data / "persistentInfo.json");
        state.ResumeTiming();
        engine::EngineConfig cfg;
        cfg.dataPath = data;
        cfg.assetRoots = {std::filesystem::path(DOUBLEDROP_SOURCE_DIR) / "assets"};
        engine::Engine engine(std::move(cfg));
        testsupport::BootGame(engine);
        app::StartMode(game::GameType::Cube);
        engine.Run(60);
        bodies = game::CubeManager::Instance().cubeList.size();
    }
    state.counters["bodies"] = static_cast<double>(bodies);
}
BENCHMARK(BM_StartWithSavedBodies)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
