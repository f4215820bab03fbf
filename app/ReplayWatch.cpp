/*
 * Plays one recorded game back in a window from start to end and returns the process's exit code.
 * The recording is read and checked first, then a ReplayRun steps the engine while the loop at the
 * bottom decides how many frames run per pass of the display. Live input goes to a Viewer instead
 * of the game, and that Viewer holds the state the loop and the Overlay read: speed, pause and
 * leave. Before a frame runs, the window is brought to the size recorded for it, so that order
 * must be kept.
 */
#include "app/ReplayWatch.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/GameRecording.h"
#include "app/layout/UiFactory.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Translation.h"
#include "engine/platform/SdlBackend.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawListBuilder.h"

namespace app {
namespace {

// What the viewer asked for, from the live input the game does not get.
struct Viewer {
    int speed = 1;  // 1, 2 or 4 frames of the game a frame of the display
    bool paused = false;
    bool leave = false;

    // Reads the events and then empties the list, so the caller has nothing left to hand to the
    // game. It is called from the engine's live input hook, from the wait for a resize and from
    // the paused loop. Pointer heights count up from the bottom edge: in a window 960 high, a
    // click above 890 and right of three quarters of the width changes the speed.
    void Take(std::vector<engine::InputEvent>& events, int width) {
        using T = engine::InputEvent::Type;
        for (const engine::InputEvent& e : events) {
            if (e.type == T::Key) {
                if (e.key == engine::KeyCode::Escape) leave = true;
                // Doubling stops at 4 and halving at 1: from 1 the integer division gives 0, which
                // the max lifts back to 1. The speed therefore stays 1, 2 or 4.
                if (e.key == engine::KeyCode::Right || e.key == engine::KeyCode::Up)
                    speed = std::min(4, speed * 2);
                if (e.key == engine::KeyCode::Left || e.key == engine::KeyCode::Down)
                    speed = std::max(1, speed / 2);
                if (e.key == engine::KeyCode::Space) paused = !paused;
            }
            // A click on the bar's right-hand end steps the speed round: 1x, 2x, 4x, 1x.
            if ((e.type == T::PointerDown || e.type == T::TouchDown) &&
                e.position.x > static_cast<float>(width) * 0.75f &&
                e.position.y > static_cast<float>(engine::Screen::Height()) - 70.0f)
                speed = speed == 4 ? 1 : speed * 2;
        }
        events.clear();
    }
};

// The bar across the top: the share of the game played, the speed and the keys.
struct Overlay {
    engine::Ref<engine::ui::RectTransform> fill;
    engine::Ref<engine::ui::Text> caption;
    engine::Ref<engine::ui::Text> speed;

    // Built before the run opens its scene, so the root is marked to survive scene loads. The
    // texts start as placeholders until the first Show.
    static Overlay Build() {
        using layout::Place;
        auto& root = layout::Node("ReplayOverlay", nullptr, Place::Fill());
        root.AddComponent<engine::ui::Canvas>().SetSortingOrder(5);
        engine::DontDestroyOnLoad(root);
        engine::Transform* t = &root.GetTransform();
        Overlay o;
        auto& band =
            layout::Panel("Band", t, Place{{0, 1}, {1, 1}, {0, -34}, {0, 68}, {0.5f, 0.5f}}, "",
                          engine::Color{0.1f, 0.08f, 0.2f, 0.72f});
        engine::Transform* b = &band.GetTransform();
        auto& track =
            layout::Panel("Track", b, Place{{0, 0}, {1, 0}, {0, 10}, {-24, 10}, {0.5f, 0.5f}}, "",
                          engine::Color{1, 1, 1, 0.25f});
        // Both horizontal anchors start at the track's left edge with no width of its own. Show
        // moves only the right anchor, so the fill's width is always a share of the track,
        // whatever the window's size.
        auto& fill = layout::Panel("Fill", &track.GetTransform(),
                                   Place{{0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f}}, "",
                                   layout::Hex("#ffd23f"));
        o.fill = &layout::RectOf(fill.GetGameObject());
        o.caption = &layout::Label("Caption", b,
                                   Place{{0, 0}, {0.75f, 1}, {4, 6}, {-16, -20}, {0.5f, 0.5f}}, "",
                                   20, layout::Cream(), engine::ui::TextAnchor::MiddleLeft);
        o.speed =
            &layout::Label("Speed", b, Place{{0.75f, 0}, {1, 1}, {0, 6}, {-12, -20}, {0.5f, 0.5f}},
                           "1x", 26, layout::Hex("#ffd23f"));
        return o;
    }

    // `frame` counts the frames played, so frame 300 of 1200 fills a quarter of the track. A
    // recording with no frames counts as finished and shows a full bar instead of dividing by
    // zero.
    void Show(int frame, int frames, const Viewer& viewer, const std::string& what) {
        const float share =
            frames > 0 ? std::clamp(static_cast<float>(frame) / frames, 0.0f, 1.0f) : 1.0f;
        if (engine::ui::RectTransform* f = fill.Get()) f->SetAnchorMax({share, 1.0f});
        const bool done = frame >= frames;
        if (engine::ui::Text* c = caption.Get())
            c->SetText(what + "   " +
                       engine::Tr(done            ? N_("The end: Esc to leave")
                                  : viewer.paused ? N_("Paused: Space goes on")
                                                  : N_("Left/Right speed, Space, Esc")));
        if (engine::ui::Text* s = speed.Get()) s->SetText(std::to_string(viewer.speed) + "x");
    }
};

// The window takes the size the game's window had at `frame`, before the frame runs: the
// recorded pointer's pixels and the aim's scale are that size's.
void FollowSize(engine::SdlBackend& backend, const engine::InputScript& script, int frame,
                Viewer& viewer) {
    // A frame with no recorded size gets 540 by 960. The resize may need time to take effect, so
    // it is tried at most twenty times with a short wait between, and playback then goes on with
    // whatever size there is. Events that arrive meanwhile go to the viewer, so a key pressed
    // during the wait still counts.
    const auto size = script.SizeAt(frame).value_or(std::pair{540, 960});
    for (int tries = 0; tries < 20 && !backend.ResizeTo(size.first, size.second); ++tries) {
        std::vector<engine::InputEvent> events;
        backend.PollEvents(events);
        viewer.Take(events, backend.Width());
        backend.WaitEvents(0.01);
    }
}

// A game with a day is named by that day, any other by its mode. The score is the one the
// recording claims, not one worked out by the replay.
std::string Describe(const RecordedGame& game) {
    std::string what = game.start.daily.empty() ? engine::Tr(N_("Replay: {}"), game.start.mode)
                                                : engine::Tr(N_("Daily {}"), game.start.daily);
    return what + engine::Tr(N_(", score {}"), std::to_string(game.claimedScore));
}

}  // namespace

int WatchReplay(const std::filesystem::path& file,
                const std::vector<std::filesystem::path>& assetRoots) {
    const engine::FileRead read = engine::ReadFile(file, kMaxRecordingBytes);
    // An empty `error` is what lets the parser run. When reading failed, the text is not parsed
    // and this message is the one reported below.
    std::string error = read.status == engine::FileRead::Status::Ok ? "" : "it cannot be read";
    std::optional<RecordedGame> game;
    if (error.empty()) game = ReadRecordedGame(read.text, &error);
    if (!game) {
        std::fprintf(stderr, "doubledrop: --watch %s: %s\n", file.c_str(), error.c_str());
        engine::SdlBackend::ShowError("Doubledrop",
                                      engine::Tr(N_("This replay cannot be played: {}"), error));
        return 2;
    }
    // A non-empty text means another build made the recording. The exit code here is 1, as for a
    // window or run that cannot start, while a file that cannot be read or parsed gives 2.
    if (const std::string other = OtherBuild(*game); !other.empty()) {
        std::fprintf(stderr, "doubledrop: --watch %s: %s\n", file.c_str(), other.c_str());
        engine::SdlBackend::ShowError("Doubledrop", OtherBuildNotice(*game));
        return 1;
    }
    Viewer viewer;
    engine::EngineConfig cfg;
    cfg.assetRoots = assetRoots;
    engine::SdlBackendConfig sdl;
    sdl.title = "Doubledrop replay";
    // The pointer's pixels are those of the window the game was played in.
    if (auto size = game->script.SizeAt(0)) {
        sdl.width = size->first;
        sdl.height = size->second;
    }
    cfg.backend = engine::SdlBackend::Create(sdl);
    if (!cfg.backend) {
        std::fprintf(stderr, "doubledrop: --watch needs a display to open a window on\n");
        return 1;
    }
    // The hook keeps a reference to `viewer`, which is declared before `run` and so outlives the
    // engine that calls it. Keep that order.
    cfg.liveInput = [&viewer](std::vector<engine::InputEvent>& events) {
        viewer.Take(events, engine::Screen::Width());
    };
    ReplayRun run(*game, std::move(cfg), GameSetupOptions{true}, false);
    if (!run.Ok()) return 1;
    engine::Engine& engine = run.Engine();
    engine::Renderer* renderer = engine::Renderer::Install(engine);
    renderer->SetUIProvider([] { return engine::ui::BuildDrawList(); });
    Overlay overlay = Overlay::Build();
    const std::string what = Describe(*game);
    if (run.Open() < 0) return 1;
    engine::Backend& backend = engine.GetBackend();
    // The cast holds because the backend was made by SdlBackend::Create above. ResizeTo is needed
    // from the concrete type.
    auto& sdlBackend = dynamic_cast<engine::SdlBackend&>(backend);
    while (!viewer.leave && !backend.CloseRequested()) {
        const bool done = engine.FramesRun() >= game->frames;
        // Past the end, and while paused, the picture stays: the game is not stepped on.
        const int steps = done || viewer.paused ? 0 : viewer.speed;
        // The end is checked again before each frame: at 4x with two frames left, only those two
        // run. `steps` is fixed for the pass, so a pause or a new speed taken inside it counts
        // from the next pass.
        for (int i = 0; i < steps && engine.FramesRun() < game->frames; ++i) {
            FollowSize(sdlBackend, game->script, engine.FramesRun(), viewer);
            // Only the last frame of a pass is drawn: at 4x the first three run without a picture.
            // The recording's final frame is drawn too, even when it falls early in a pass,
            // because that picture stays on the screen.
            renderer->SetDrawing(i + 1 == steps || engine.FramesRun() + 1 == game->frames);
            // The bar is set before the frame runs, hence the + 1: the picture then shows the
            // count that includes this frame.
            overlay.Show(engine.FramesRun() + 1, game->frames, viewer, what);
            engine.Frame();
        }
        // With no engine frame running, nothing else polls the window or draws. Without this
        // branch Space and Escape would go unheard while paused or at the end.
        if (steps == 0) {
            std::vector<engine::InputEvent> events;
            backend.PollEvents(events);
            viewer.Take(events, engine::Screen::Width());
            overlay.Show(engine.FramesRun(), game->frames, viewer, what);
            renderer->SetDrawing(true);
            renderer->Render();
        }
        // Paced once per pass, not per game frame, which is what makes 2x and 4x faster.
        backend.PaceFrame();
    }
    return 0;
}

}  // namespace app
