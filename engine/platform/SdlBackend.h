// The desktop: an SDL2 window with an OpenGL 3.3 core context, its input and its clock.
//
// The window is portrait (540 x 960 points unless told otherwise, made smaller to fit a small
// screen), resizable and high-DPI aware: Width()/Height() and every input position are in
// drawable pixels. A hidden window serves offscreen runs (screenshots under Xvfb).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Backend.h"
#include "engine/platform/SdlEventConversion.h"
#include "engine/platform/SdlGamepads.h"

namespace engine {

struct SdlBackendConfig {
    std::string title = "Doubledrop";
    int width = 540;  // points
    int height = 960;
    bool hidden = false;
    bool vsync = true;
    // Every frame takes exactly 1/60 s of game time whatever the clock says (screenshots and
    // replays that must come out the same each run).
    bool fixedTimestep = false;
};

class SdlBackend final : public Backend {
public:
    // The window and its context; null (and one log line) when there is no display or no
    // OpenGL 3.3 core context to be had.
    static std::unique_ptr<SdlBackend> Create(SdlBackendConfig config = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    const char* Name() const override { return "sdl"; }
    void PollEvents(std::vector<InputEvent>& events) override;
    bool CloseRequested() const override { return m_closeRequested; }
    int Width() const override { return m_metrics.drawableWidth; }
    int Height() const override { return m_metrics.drawableHeight; }
    bool FixedTimestep() const override { return m_config.fixedTimestep; }
    double Seconds() override;
    void Vibrate() override;
    bool HasGraphicsContext() const override { return true; }
    void Present() override;

    SDL_Window* Window() const { return m_window; }
    const SurfaceMetrics& Metrics() const { return m_metrics; }

private:
    SdlBackend(SdlBackendConfig config, SDL_Window* window, SDL_GLContext context);
    void UpdateMetrics();

    SdlBackendConfig m_config;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    SdlGamepads m_gamepads;
    SurfaceMetrics m_metrics;
    std::uint64_t m_startCounter = 0;
    bool m_closeRequested = false;
    bool m_toldNoVibration = false;
};

}  // namespace engine
