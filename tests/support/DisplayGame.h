// The whole game on a hidden window with the real renderer (nothing presented), for the tests
// that look at what is drawn: the engine on `dataDir`, the game installed as the executable does
// (from fresh data singletons), the UI drawn, and "Main" loaded with one frame run. Needs a
// display (xvfb-run): without one the reason is returned and the caller skips.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/platform/SdlBackend.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/platform/DisplayStackLeaks.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameBoot.h"

namespace testsupport {

struct DisplayGame {
    std::unique_ptr<engine::Engine> engine;
    engine::Renderer* renderer = nullptr;
};

// Empty when the game runs; else why not. `beforeMain` runs once the game is installed, before
// the main scene is built (to choose settings the scene reads as it starts).
inline std::string StartDisplayGame(DisplayGame& game, const std::filesystem::path& dataDir,
                                    int width = 540, int height = 960,
                                    const std::function<void()>& beforeMain = {}) {
    if (!std::getenv("DISPLAY")) return "no display: DISPLAY is not set";
    engine::SdlBackendConfig sdl;
    sdl.hidden = true;
    sdl.fixedTimestep = true;
    sdl.width = width;
    sdl.height = height;
    DisplayStackLeaks quiet;
    auto backend = engine::SdlBackend::Create(sdl);
    if (!backend) return "no display: no window with an OpenGL 3.3 context";
    engine::EngineConfig config;
    config.dataPath = dataDir;
    config.assetRoots = AssetRoots();
    config.backend = std::move(backend);
    game.engine = std::make_unique<engine::Engine>(std::move(config));
    engine::RendererConfig rc;
    rc.present = false;
    game.renderer = engine::Renderer::Install(*game.engine, rc);
    if (!game.renderer) return "the renderer did not start";
    game.renderer->SetUIProvider([] { return engine::ui::BuildDrawList(); });
    if (!BootGame(*game.engine, beforeMain)) return "the main scene did not load";
    return {};
}

// The middle of a control on the screen, and a click there (a frame for the press, one for the
// release).
inline engine::Vector2 CentreOf(const engine::Component& c) {
    const auto corners =
        dynamic_cast<const engine::ui::RectTransform&>(c.GetTransform()).WorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

inline void Click(engine::Engine& engine, const engine::Component& control) {
    for (auto type : {engine::InputEvent::Type::PointerDown, engine::InputEvent::Type::PointerUp}) {
        engine::InputEvent e;
        e.type = type;
        e.position = CentreOf(control);
        engine::Input::Inject(e);
        DisplayStackLeaks quiet;
        engine.Run(1);
    }
}

}  // namespace testsupport
