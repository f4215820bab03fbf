// doubledrop: the game's executable.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AssetLocation.h"
#include "app/AutoPlayer.h"
#include "app/BoardWatch.h"
#include "app/CommandLine.h"
#include "app/EarlyPicture.h"
#include "app/GameRecording.h"
#include "app/GameSetup.h"
#include "app/KeptGameFiles.h"
#include "app/ReplayKeeper.h"
#include "app/ReplayWatch.h"
#include "app/Summary.h"
#include "app/WatchWindow.h"
#include "app/layout/SplashScene.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/FolderLock.h"
#include "engine/core/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Translation.h"
#include "engine/platform/SdlBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/DrawListBuilder.h"
#include "game/battle/GameType.h"
#include "game/data/DailyBoard.h"
#include "game/ui/DailyPanel.h"
#include "game/ui/LanguageChoice.h"

namespace {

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

// The game's own icon on its window, where the desktop does not take it from the installed
// desktop entry (a run from the build tree, a bare window manager).
void SetWindowIcon(engine::SdlBackend& window) {
    if (const auto* icon = engine::Resources::Load<engine::Texture>("Icons/doubledrop_64"))
        window.SetIcon(icon->Width(), icon->Height(), icon->Pixels());
}

// Two games on one data folder would each save over the other's progress, the last to save
// winning. The first holds the folder's lock for its whole life; a second one ends before it
// has read or written a thing there. Where the lock cannot be had at all (a folder that cannot
// be written), the game plays on without it: it cannot save there either.
constexpr const char* kLockFile = "doubledrop.lock";
constexpr const char* kAlreadyRunning = "Doubledrop is already running with this data folder";

// False when another game holds the folder; `lock` then holds nothing.
bool LockDataFolder(const std::filesystem::path& data, const app::Options& o,
                    std::unique_ptr<engine::FolderLock>& lock) {
    if (engine::FileError error; !engine::CreatePrivateFolders(data, &error)) {
        engine::Log::Error("Application: cannot create the data folder: " + error.message);
        return true;
    }
    lock = std::make_unique<engine::FolderLock>(data, kLockFile);
    switch (lock->Result()) {
        case engine::FolderLock::Outcome::Held:
            return true;
        case engine::FolderLock::Outcome::Unusable:
            engine::Log::Warning("Application: playing without the data folder's lock: " +
                                 lock->Error().message);
            return true;
        case engine::FolderLock::Outcome::Taken:
            break;
    }
    lock.reset();
    std::fprintf(stderr, "doubledrop: %s (%s)\n", kAlreadyRunning, data.c_str());
    // A box only for a person at a window: a scripted run must not wait for a click.
    if (app::IsPlayedByAPerson(o))
        engine::SdlBackend::ShowError("Doubledrop",
                                      std::string(kAlreadyRunning) + ":\n" + data.string());
    return false;
}

// --verify and --watch: the game of a recording played again (headless, or in a window), in a
// data folder of its own.
int PlayRecording(const app::Options& o) {
    std::vector<std::filesystem::path> roots;
    if (!o.assetsDir.empty()) {
        roots = {o.assetsDir};
    } else if (auto found = app::FindAssets(app::ExecutableDir())) {
        roots = {*found};
    } else {
        std::fprintf(stderr,
                     "doubledrop: no assets folder found beside %s; give one with --assets\n",
                     app::ExecutableDir().c_str());
        return 2;
    }
    if (!o.watchFile.empty()) return app::WatchReplay(o.watchFile, roots);
    return app::VerifyRecording(o.verifyFile, roots);
}

int Run(const app::Options& o) {
    engine::EngineConfig cfg;
    cfg.dataPath = o.dataDir.empty() ? engine::Application::DefaultDataPath()
                                     : std::filesystem::path(o.dataDir);
    // Before anything in the data folder is read or written; held until the game has ended.
    std::unique_ptr<engine::FolderLock> lock;
    if (!LockDataFolder(cfg.dataPath, o, lock)) return 1;
    if (!o.assetsDir.empty()) {
        cfg.assetRoots = {o.assetsDir};
    } else if (auto found = app::FindAssets(app::ExecutableDir())) {
        cfg.assetRoots = {*found};
    } else {
        std::fprintf(stderr,
                     "doubledrop: no assets folder found beside %s; give one with --assets\n",
                     app::ExecutableDir().c_str());
        return 1;
    }
    engine::Log::Info("Resources: assets from " + cfg.assetRoots.front().string());
    // The day's game is seeded by its date as it starts; the run before it is too, so that the
    // recording's seed is the day's.
    cfg.seed = o.seedGiven ? o.seed
               : o.daily   ? game::DailyBoard::Seed(game::DailyBoard::Today())
                           : 1u;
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
    cfg.frameTimesPath = o.frameTimesFile;
    // A run of its own (no script, no recording asked for) keeps its best games in replays/.
    const bool keepsReplays = o.recordFile.empty() && o.replayFile.empty();
    if (keepsReplays) cfg.recordInMemoryBytes = app::ReplayKeeper::kMaxRunBytes;
    ApplySaveTestSettings(cfg);

    // A plain start's first picture decodes while the window opens.
    std::optional<app::EarlyPicture> splash;
    if (!o.headless && o.mode.empty())
        splash.emplace(cfg.assetRoots.front() /
                       (std::string(app::layout::kSplashPicture) + ".png"));

    // A window unless told otherwise; a screenshot of a replay or an autoplay run keeps the
    // fixed 1/60 s per frame so the picture is the same every time.
    const bool window = !o.headless;
    if (window) {
        engine::SdlBackendConfig sdl;
        sdl.fixedTimestep = !o.screenshotFile.empty() && (o.frames >= 0);
        // A fullscreen window is seen whatever the run: a hidden one has no screen to fill.
        sdl.hidden = !o.screenshotFile.empty() && o.frames >= 0 && !o.fullscreen;
        // A size asked for once is not the player's window: it is neither restored nor stored.
        const bool sized = o.windowWidth > 0 || o.fullscreen;
        sdl.rememberPlacement = app::IsPlayedByAPerson(o) && !sized;
        if (o.windowWidth > 0) {
            sdl.width = o.windowWidth;
            sdl.height = o.windowHeight;
            sdl.exactSize = true;
        }
        sdl.fullscreen = o.fullscreen;
        cfg.pauseWithoutFocus = app::PausesWithoutFocus(o);
        // As the renderer skips unchanged frames in such a run, the loop waits for input then.
        cfg.idleWhenStill = app::IsPlayedByAPerson(o);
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

    const std::filesystem::path dataPath = cfg.dataPath;
    const std::uint32_t seed = cfg.seed;
    // The daily panel's Watch buttons play these back, each in a window of its own; made before
    // the engine, so that they outlive its scenes.
    app::KeptGameFiles keptGames(dataPath / app::ReplayKeeper::kFolder, cfg.assetRoots.front());
    engine::Engine engine(std::move(cfg));
    // Before the game reads its archive: the recording starts from what it starts from.
    const std::string daily = o.daily ? game::DailyBoard::Today() : std::string();
    app::RecordingStart start = app::DescribeStart(dataPath,
                                                   o.daily          ? "daily"
                                                   : o.mode.empty() ? "splash"
                                                                    : o.mode,
                                                   seed);
    start.daily = daily;
    if (!o.recordFile.empty()) app::WriteRecordingStart(*engine.Recorder(), start);
    std::optional<app::ReplayKeeper> keeper;
    if (keepsReplays) keeper.emplace(engine, dataPath, start);
    if (splash) splash->Provide(app::layout::kSplashPicture);
    app::GameSetupOptions setup{window, true};
    setup.keptGames = &keptGames;
    app::InstallGame(engine, setup);
    app::StartSdk();
    if (window) SetWindowIcon(dynamic_cast<engine::SdlBackend&>(engine.GetBackend()));
    // A still screen is not drawn again and again in a window a person plays in; a scripted run
    // draws every frame, as it always did.
    engine::RendererConfig rendering;
    rendering.skipUnchangedFrames = app::IsPlayedByAPerson(o);
    engine::Renderer* renderer = window ? engine::Renderer::Install(engine, rendering) : nullptr;
    if (renderer) renderer->SetUIProvider([] { return engine::ui::BuildDrawList(); });
    // A plain start opens with the splash, which loads "Main" itself; a mode goes straight in.
    if (!engine.LoadSceneNow(o.mode.empty() ? "Splash" : "Main")) return 1;
    if (o.autoplay) {
        auto& player = engine::CreateGameObject("AutoPlayer");
        player.AddComponent<app::AutoPlayer>();
        engine::DontDestroyOnLoad(player);
    }
    if (o.summary) {
        auto& watch = engine::CreateGameObject("BoardWatch");
        watch.AddComponent<app::BoardWatch>();
        engine::DontDestroyOnLoad(watch);
    }
    int frames = 0;
    if (!o.mode.empty()) {
        // The panels bind their buttons when they start: run one frame, then press the mode.
        frames += engine.Run(o.frames < 0 ? 1 : std::min(1, o.frames));
        if (o.daily)
            app::StartDaily(daily);
        else
            app::StartMode(app::ModeFromName(o.mode));
    }
    frames += engine.Run(o.frames < 0 ? -1 : o.frames - frames);
    // Also when the frame budget ran out: the game saves what it keeps on the way out.
    engine.NotifyQuit();
    if (keeper) keeper->Finish();
    // Everything the run was asked to write is written, or the run fails saying what was lost.
    int status = 0;
    if (!o.recordFile.empty())
        app::WriteRecordingEnd(*engine.Recorder(), frames, app::CurrentScore());
    if (std::string error; !engine.FinishRecording(&error)) {
        std::fprintf(stderr, "doubledrop: --record: %s\n", error.c_str());
        status = 1;
    }
    if (std::string error; !engine.FinishFrameTimes(&error)) {
        std::fprintf(stderr, "doubledrop: --frame-times: cannot write %s: %s\n",
                     o.frameTimesFile.c_str(), error.c_str());
        status = 1;
    }
    if (!o.screenshotFile.empty()) {
        if (!renderer || !renderer->SaveScreenshot(o.screenshotFile)) {
            std::fprintf(stderr, "doubledrop: could not write the screenshot %s\n",
                         o.screenshotFile.c_str());
            status = 1;
        }
    }
    if (o.summary) {
        std::cout << app::MakeSummary(frames) << std::endl;
        if (!std::cout) {
            std::fprintf(stderr, "doubledrop: --summary: cannot write the summary\n");
            status = 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // The usage text speaks the system's language; the game, the player's choice as well.
    app::BindTranslations();
    engine::Translation::SetLanguage(
        game::LanguageChoice::ForSystem(engine::Translation::SystemLanguages()));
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
    if (const std::string why = app::CheckPaths(o); !why.empty()) {
        std::fprintf(stderr, "doubledrop: %s\n", why.c_str());
        return 2;
    }
    try {
        if (!o.verifyFile.empty() || !o.watchFile.empty()) return PlayRecording(o);
        return Run(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "doubledrop: fatal: %s\n", e.what());
        return 1;
    }
}
