// The desktop: an SDL2 window with an OpenGL 3.3 core context, its input and its clock.
//
// The window is portrait (540 x 960 points unless told otherwise, made smaller to fit a small
// screen), resizable and high-DPI aware: Width()/Height() and every input position are in
// drawable pixels. A hidden window serves offscreen runs (screenshots under Xvfb).
//
// The window is the desktop's: F11 and Alt+Enter toggle it between a window and the desktop's
// fullscreen (those keys never reach the game), and with `rememberPlacement` its size, position
// and fullscreen state are stored in the settings when the engine stops and restored, fitted to
// the displays there are, when it starts. Frames are paced to the display's refresh: by vsync
// where the driver honours it, by sleeping where it does not.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/platform/SdlEventConversion.h"
#include "engine/platform/SdlGamepads.h"
#include "engine/platform/WindowPlacement.h"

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
    // Restore the stored placement at Start and store it at Stop (interactive runs only: a
    // replay's pixel positions need the default size).
    bool rememberPlacement = false;
    // The size asked for even where it does not fit the screen (a scripted run at a chosen size).
    bool exactSize = false;
    // Opens in the desktop's fullscreen (unless a restored placement says otherwise).
    bool fullscreen = false;
};

class SdlBackend final : public Backend {
public:
    // The window and its context; null (and one log line) when there is no display or no
    // OpenGL 3.3 core context to be had.
    static std::unique_ptr<SdlBackend> Create(SdlBackendConfig config = {});
    // A message box with one button, for an error that ends the game before it has a window.
    // It waits for the player; false at once when there is no display to show it on.
    static bool ShowError(const std::string& title, const std::string& message);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    const char* Name() const override { return "sdl"; }
    void PollEvents(std::vector<InputEvent>& events) override;
    bool CloseRequested() const override { return m_closeRequested; }
    // Asks for a window of this drawable size (a replay watched in the window it was played
    // in); true once the window has it.
    bool ResizeTo(int width, int height);
    int Width() const override { return m_metrics.drawableWidth; }
    int Height() const override { return m_metrics.drawableHeight; }
    bool FixedTimestep() const override { return m_config.fixedTimestep; }
    double Seconds() override;
    void Vibrate() override;
    bool HasGraphicsContext() const override { return true; }
    void Present() override;
    void PaceFrame() override;
    void Start() override;
    void Stop() override;
    bool HasFocus() const override { return m_focused && !m_minimized; }
    bool IsMinimized() const override { return m_minimized; }
    void WaitEvents(double seconds) override;
    bool TakeExposed() override { return std::exchange(m_exposed, false); }

    // Desktop fullscreen on or off; false (one log line) when the window system refused.
    bool SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    // The windowed geometry (kept while fullscreen or maximised: the position of the window
    // manager's frame, the size of the client area) and the fullscreen state.
    WindowPlacement Placement() const;
    // The window's icon (taskbar, window switcher): RGBA rows from the bottom up, as pictures are
    // kept in the engine. False (one log line) when the window system refused it.
    bool SetIcon(int width, int height, const std::vector<std::uint8_t>& rgbaBottomUp);

    SDL_Window* Window() const { return m_window; }
    const SurfaceMetrics& Metrics() const { return m_metrics; }

    // The smallest window the layout stays readable in, in points.
    static constexpr int kMinWidth = 320;
    static constexpr int kMinHeight = 320;

private:
    SdlBackend(SdlBackendConfig config, SDL_Window* window, SDL_GLContext context);
    void UpdateMetrics();
    void PollRound(std::vector<InputEvent>& events);
    void OnWindowEvent(const SDL_WindowEvent& e);
    // True when the key was the window's (fullscreen toggle) and is not the game's input.
    bool OnWindowKey(const SDL_KeyboardEvent& e);
    struct Borders {
        int top = 0, left = 0, bottom = 0, right = 0;
    };
    Borders FrameBorders() const;
    void RememberWindowedGeometry();
    // Fullscreen on or off without remembering the window first.
    bool ApplyFullscreen(bool fullscreen);
    // Size and position before the window is shown: it opens where it was, without a jump.
    void RestorePlacement(const WindowPlacement& saved);
    double RefreshPeriod() const;

    SdlBackendConfig m_config;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    SdlGamepads m_gamepads;
    SurfaceMetrics m_metrics;
    std::uint64_t m_startCounter = 0;
    bool m_closeRequested = false;
    // Focused until told otherwise: some window systems (a bare X server) never send the first
    // focus event, and a game that waited for it would never start.
    bool m_focused = true;
    bool m_minimized = false;
    bool m_exposed = false;
    DesktopRect m_windowed;
    double m_lastPaced = 0.0;
    bool m_waited = false;  // WaitEvents ran since the last poll
};

}  // namespace engine
