// doubledrop: the game's executable.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/Summary.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/InputScript.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlBackend.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/DrawListBuilder.h"
#include "game/battle/GameType.h"

namespace {

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

// The built assets live next to the binary's build folder; the shipped sources are the fallback.
std::vector<std::filesystem::path> DefaultAssetRoots() {
    std::vector<std::filesystem::path> roots;
    const auto dir = ExecutableDir();
    for (const auto& candidate : {dir / "assets", dir.parent_path() / "assets",
                                  std::filesystem::path(DOUBLEDROP_SOURCE_ASSETS)}) {
        std::error_code ec;
        if (std::filesystem::is_directory(candidate, ec)) roots.push_back(candidate);
    }
    return roots;
}

// Seams for the tools that test saves (tests/soak): a trace line per save, and a disk slowed by
// a delay before every flush, in milliseconds (0 to 10000). Nothing a player needs.
void ApplySaveTestSettings(engine::EngineConfig& cfg) {
    const char* trace = std::getenv("DOUBLEDROP_TRACE_SAVES");
    cfg.traceSaves = trace && *trace && std::string_view(trace) != "0";
    const char* delay = std::getenv("DOUBLEDROP_FLUSH_DELAY_MS");
    if (!delay || !*delay) return;
    int ms = 0;
    const std::string_view text(delay);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
    if (ec != std::errc() || end != text.data() + text.size() || ms < 0 || ms > 10000) {
        std::fprintf(stderr, "doubledrop: ignoring DOUBLEDROP_FLUSH_DELAY_MS=%s\n", delay);
        return;
    }
    engine::FileFaults::SetFlushDelay(std::chrono::milliseconds(ms));
}

int Run(const app::Options& o) {
    engine::EngineConfig cfg;
    cfg.dataPath = o.dataDir.empty() ? engine::Application::DefaultDataPath()
                                     : std::filesystem::path(o.dataDir);
    cfg.assetRoots =
        o.assetsDir.empty() ? DefaultAssetRoots() : std::vector<std::filesystem::path>{o.assetsDir};
    cfg.seed = o.seedGiven ? o.seed : 1u;
    if (!o.replayFile.empty()) {
        auto text = engine::ReadWholeFile(o.replayFile);
        if (!text) {
            std::fprintf(stderr, "doubledrop: --replay: cannot read %s\n", o.replayFile.c_str());
            return 2;
        }
        std::string error;
        auto script = engine::InputScript::Parse(*text, &error);
        if (!script) {
            std::fprintf(stderr, "doubledrop: --replay %s: %s\n", o.replayFile.c_str(),
                         error.c_str());
            return 2;
        }
        cfg.replay = std::move(*script);
    }
    cfg.recordPath = o.recordFile;
    ApplySaveTestSettings(cfg);

    // A window unless told otherwise; a screenshot of a replay or an autoplay run keeps the
    // fixed 1/60 s per frame so the picture is the same every time.
    const bool window = !o.headless;
    if (window) {
        engine::SdlBackendConfig sdl;
        sdl.fixedTimestep = !o.screenshotFile.empty() && (o.frames >= 0);
        sdl.hidden = !o.screenshotFile.empty() && o.frames >= 0;
        cfg.backend = engine::SdlBackend::Create(sdl);
        if (!cfg.backend) {
            std::fprintf(stderr,
                         "doubledrop: no display to open a window on; run with --headless, or "
                         "under xvfb-run for screenshots\n");
            return 1;
        }
    } else if (!o.screenshotFile.empty()) {
        std::fprintf(stderr,
                     "doubledrop: --screenshot needs a window (drop --headless; use "
                     "xvfb-run without a display)\n");
        return 2;
    }

    engine::Engine engine(std::move(cfg));
    app::InstallGame(engine, app::GameSetupOptions{window});
    app::StartSdk();
    engine::Renderer* renderer = window ? engine::Renderer::Install(engine) : nullptr;
    if (renderer) renderer->SetUIProvider([] { return engine::ui::BuildDrawList(); });
    // A plain start opens with the splash, which loads "Main" itself; a mode goes straight in.
    if (!engine.LoadSceneNow(o.mode.empty() ? "Splash" : "Main")) return 1;
    if (o.autoplay) {
        auto& player = engine::CreateGameObject("AutoPlayer");
        player.AddComponent<app::AutoPlayer>();
        engine::DontDestroyOnLoad(player);
    }
    int frames = 0;
    if (!o.mode.empty()) {
        // The panels bind their buttons when they start: run one frame, then press the mode.
        frames += engine.Run(o.frames < 0 ? 1 : std::min(1, o.frames));
        app::StartMode(app::ModeFromName(o.mode));
    }
    frames += engine.Run(o.frames < 0 ? -1 : o.frames - frames);
    // Also when the frame budget ran out: the game saves what it keeps on the way out.
    engine.NotifyQuit();
    if (!o.screenshotFile.empty()) {
        if (!renderer || !renderer->SaveScreenshot(o.screenshotFile)) {
            std::fprintf(stderr, "doubledrop: could not write the screenshot %s\n",
                         o.screenshotFile.c_str());
            return 1;
        }
    }
    if (o.summary) std::cout << app::MakeSummary(frames) << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "doubledrop: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
        return 2;
    }
    const app::Options& o = *parsed.options;
    if (o.help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (o.version) {
        std::cout << "doubledrop " << engine::Application::Version() << "\n";
        return 0;
    }
    try {
        return Run(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "doubledrop: fatal: %s\n", e.what());
        return 1;
    }
}
