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

namespace {

std::filesystem::path ArchiveWithBodies(int count) {
    game::PlayerInfo p = game::StaticData::NewPlayerInfo();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-2.2f, 2.2f);
    std::uniform_real_distribution<float> y(-2.5f, 6.0f);
    std::vector<game::CubeInfo> bodies;
    for (int i = 0; i < count; ++i)
        bodies.push_back({1 + i % 5, x(random), y(random)});
    p.CubeInfo->CubeDataList = bodies;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("doubledrop-bench-restore-" + std::to_string(count));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "persistentInfo.json") << engine::json::Write(p) << "\n";
    return dir;
}

void BM_StartWithSavedBodies(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const auto archive = ArchiveWithBodies(static_cast<int>(state.range(0)));
    const auto data = archive.string() + "-run";
    std::size_t bodies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::filesystem::copy_file(archive / "persistentInfo.json",
                                   std::filesystem::path(data) / "persistentInfo.json");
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
