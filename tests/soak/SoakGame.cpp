// soak_game: plays one mode for a long stretch of game time with the built-in player, through
// the whole game (engine, physics, panels, saves), headless at a fixed 1/60 s per frame, and
// checks that it holds up: no body ever leaves the board, and the resident memory stays flat
// after the first minute. Sanitizer reports end the process (the sanitizer build is the one to
// soak), so a clean exit also means none was found.
//
//   soak_game --mode ball|cube|cubesz|classic --minutes N [--seed S] [--max-growth-kib K]
//
// Prints the resident memory each game minute and one JSON line of figures; exits 1 when a check
// fails. The memory check runs when --max-growth-kib is given.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/BoardWatch.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/battle/BattleManager.h"
#include "game/battle/CubeManager.h"
#include "game/data/GameData.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameBoot.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kFramesPerMinute = 60 * 60;

struct Options {
    std::string mode = "ball";
    int minutes = 60;
    std::uint32_t seed = 1;
    std::optional<long> maxGrowthKiB;
};

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--mode") {
            o.mode = value;
        } else if (key == "--minutes") {
            o.minutes = std::atoi(value.c_str());
        } else if (key == "--seed") {
            o.seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (key == "--max-growth-kib") {
            o.maxGrowthKiB = std::atol(value.c_str());
        } else {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0 || o.minutes < 1) return std::nullopt;
    return o;
}

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What the program holds from the allocator: the heap in use, without what the allocator keeps
// free for later (which the resident size includes). Under the sanitizers the allocator is
// theirs and this reads 0.
long HeapInUseKiB() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = Parse(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: soak_game --mode ball|cube|cubesz|classic --minutes N [--seed S] "
                     "[--max-growth-kib K]\n");
        return 2;
    }
    const Options& o = *options;
    engine::Log::SetEcho(false);  // a game of continues logs the same few lines for an hour
    const testsupport::TempDir data("soak-" + o.mode);
    std::vector<long> samples, heap;
    int escaped = 0, merges = 0, level = 0, bodies = 0;
    {
        engine::EngineConfig cfg;
        cfg.dataPath = data;
        cfg.assetRoots = testsupport::AssetRoots();
        cfg.seed = o.seed;
        engine::Engine engine(std::move(cfg));
        if (!testsupport::BootGame(engine)) return 1;
        app::StartMode(app::ModeFromName(o.mode));
        engine::CreateGameObject("AutoPlayer").AddComponent<app::AutoPlayer>();
        auto& watch = engine::CreateGameObject("BoardWatch").AddComponent<app::BoardWatch>();
        for (int minute = 1; minute <= o.minutes; ++minute) {
            engine.Run(kFramesPerMinute);
            samples.push_back(ResidentKiB());
            heap.push_back(HeapInUseKiB());
            bodies = static_cast<int>(game::CubeManager::Instance().cubeList.size());
            std::printf(
                "%s minute %3d: resident %8.1f MiB, heap %8.1f MiB, %3d bodies, %d escaped\n",
                o.mode.c_str(), minute, static_cast<double>(samples.back()) / 1024.0,
                static_cast<double>(heap.back()) / 1024.0, bodies, watch.Escaped());
            std::fflush(stdout);
        }
        escaped = watch.Escaped();
        merges = game::BattleManager::Instance().mergeCount;
        level = game::GameData::Instance().ModelInfo().Level;
    }

    // Growth from the end of the first minute (start-up, first allocations) to the end.
    const long growth = samples.back() - samples.front();
    nlohmann::ordered_json j;
    j["mode"] = o.mode;
    j["minutes"] = o.minutes;
    j["frames"] = o.minutes * kFramesPerMinute;
    j["merges"] = merges;
    j["level"] = level;
    j["bodies"] = bodies;
    j["escaped"] = escaped;
    j["residentAfterMinute1KiB"] = samples.front();
    j["residentAtEndKiB"] = samples.back();
    j["growthKiB"] = growth;
    j["heapAfterMinute1KiB"] = heap.front();
    j["heapGrowthKiB"] = heap.back() - heap.front();
    std::printf("%s\n", j.dump().c_str());
    bool ok = true;
    if (escaped != 0) {
        std::fprintf(stderr, "soak %s: %d bodies left the board\n", o.mode.c_str(), escaped);
        ok = false;
    }
    if (o.maxGrowthKiB && growth > *o.maxGrowthKiB) {
        std::fprintf(stderr, "soak %s: resident memory grew %ld KiB after the first minute\n",
                     o.mode.c_str(), growth);
        ok = false;
    }
    if (merges == 0) {
        std::fprintf(stderr, "soak %s: nothing merged; the player did not play\n", o.mode.c_str());
        ok = false;
    }
    return ok ? 0 : 1;
}
