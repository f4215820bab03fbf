#include "engine/platform/SdlBackend.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include <dlfcn.h>
#include <link.h>

#include "engine/core/Log.h"
#include "engine/platform/SoftwareRenderThreads.h"

namespace engine {
namespace {

// A portrait window taller than the screen would hide the bottom of the board: shrink it,
// keeping its shape, to fit the usable area with a margin.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0 || usable.w <= 0) return;
    const float scale = std::min({1.0f, usable.h * 0.92f / static_cast<float>(height),
                                  usable.w * 0.92f / static_cast<float>(width)});
    width = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
    height = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
}

void AskForGl33Core() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own framebuffer; the window's needs colour only.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

std::vector<DesktopRect> UsableDisplayBounds() {
    std::vector<DesktopRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
        if (r.w > 0 && r.h > 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}

bool IsEnter(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}
#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer checks at exit, after the GL driver (Mesa's, under dri/) was unloaded with the
// context: the driver's own leaks would then be reported from frames of no known module, which no
// suppression can name apart from ours. Kept loaded to the end, its frames are named, and the
// sanitizer builds' suppressions name exactly those.
void KeepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void KeepGlDriverLoaded() {}
#endif

// A fullscreen start fills the desktop; a window starts at its own size.
long long StartPixels(const SdlBackendConfig& config, int width, int height) {
    SDL_DisplayMode desktop;
    if (config.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0)
        return static_cast<long long>(desktop.w) * desktop.h;
    return static_cast<long long>(width) * height;
}

}  // namespace

bool SdlBackend::ShowError(const std::string& title, const std::string& message) {
    // SDL shows a message box before it is initialised, and fails fast without a display.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                    nullptr) == 0;
}

std::unique_ptr<SdlBackend> SdlBackend::Create(SdlBackendConfig config) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL: no display to open a window on: ") + SDL_GetError());
        return nullptr;
    }
    AskForGl33Core();
    int w = std::max(config.width, 1), h = std::max(config.height, 1);
    if (!config.hidden && !config.exactSize) FitToDisplay(w, h);
    // The GL driver loads with the window: before it, how many threads a renderer on the CPU
    // keeps for the frames this window starts with.
    SoftwareRenderThreads::ApplyDefault(StartPixels(config, w, h));
    // Shown by Start, once the stored placement is known: the window never jumps into place.
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        Log::Error(std::string("SDL: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error(std::string("SDL: cannot make an OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    KeepGlDriverLoaded();
    // Adaptive vsync where there is one (a late frame tears rather than waits a whole refresh).
    if (config.vsync && !config.hidden) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    // A window a person resizes stays big enough to read; an offscreen one is the size asked for.
    if (!config.hidden) SDL_SetWindowMinimumSize(window, kMinWidth, kMinHeight);
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(config), window, context));
}

SdlBackend::SdlBackend(SdlBackendConfig config, SDL_Window* window, SDL_GLContext context)
    : m_config(std::move(config)),
      m_window(window),
      m_context(context),
      m_startCounter(SDL_GetPerformanceCounter()) {
    UpdateMetrics();
    SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
    SDL_GetWindowSize(m_window, &m_windowed.width, &m_windowed.height);
}

SdlBackend::~SdlBackend() {
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::UpdateMetrics() {
    SDL_GetWindowSize(m_window, &m_metrics.windowWidth, &m_metrics.windowHeight);
    SDL_GL_GetDrawableSize(m_window, &m_metrics.drawableWidth, &m_metrics.drawableHeight);
    m_metrics.windowWidth = std::max(m_metrics.windowWidth, 1);
    m_metrics.windowHeight = std::max(m_metrics.windowHeight, 1);
    m_metrics.drawableWidth = std::max(m_metrics.drawableWidth, 1);
    m_metrics.drawableHeight = std::max(m_metrics.drawableHeight, 1);
}

bool SdlBackend::ResizeTo(int width, int height) {
    if (Width() == width && Height() == height) return true;
    // The drawable may be larger than the window by the display's scale.
    const double sx = static_cast<double>(m_metrics.windowWidth) / Width();
    const double sy = static_cast<double>(m_metrics.windowHeight) / Height();
    SDL_SetWindowSize(m_window, static_cast<int>(width * sx + 0.5),
                      static_cast<int>(height * sy + 0.5));
    UpdateMetrics();
    return Width() == width && Height() == height;
}

void SdlBackend::PollEvents(std::vector<InputEvent>& events) {
    // A wait leaves SDL's end-of-poll marker ahead of the events that woke it, and the first
    // round of polls stops at that marker: a second round reads them, in this frame, not the next.
    const int rounds = std::exchange(m_waited, false) ? 2 : 1;
    for (int round = 0; round < rounds; ++round)
        PollRound(events);
}

void SdlBackend::PollRound(std::vector<InputEvent>& events) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (m_gamepads.Translate(e, events)) continue;
        if (e.type == SDL_QUIT) {
            m_closeRequested = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            OnWindowEvent(e.window);
        } else if (e.type == SDL_KEYDOWN && OnWindowKey(e.key)) {
            continue;
        }
        if (auto input = ConvertSdlEvent(e, m_metrics)) events.push_back(*input);
    }
}

// Focus and minimising are only noted here: whether that pauses anything is the engine's call.
void SdlBackend::OnWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            m_closeRequested = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_focused = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_focused = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            m_minimized = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            m_minimized = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateMetrics();
            RememberWindowedGeometry();
            break;
        case SDL_WINDOWEVENT_MOVED:
            RememberWindowedGeometry();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            m_exposed = true;
            break;
        default:
            break;
    }
}

bool SdlBackend::OnWindowKey(const SDL_KeyboardEvent& e) {
    const bool f11 = e.keysym.sym == SDLK_F11 && (e.keysym.mod & (KMOD_CTRL | KMOD_ALT)) == 0;
    const bool altEnter = IsEnter(e.keysym.sym) && (e.keysym.mod & KMOD_ALT) != 0;
    if (!f11 && !altEnter) return false;
    if (e.repeat == 0) SetFullscreen(!IsFullscreen());
    return true;
}

bool SdlBackend::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return true;
    if (fullscreen) RememberWindowedGeometry();
    return ApplyFullscreen(fullscreen);
}

bool SdlBackend::ApplyFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string(fullscreen ? "SDL: cannot go fullscreen: "
                                          : "SDL: cannot leave fullscreen: ") +
                   SDL_GetError());
        return false;
    }
    if (!fullscreen) {
        // Back to the window the player had. SDL places the client area, the stored place is
        // the frame's.
        const Borders b = FrameBorders();
        SDL_SetWindowSize(m_window, m_windowed.width, m_windowed.height);
        SDL_SetWindowPosition(m_window, m_windowed.x + b.left, m_windowed.y + b.top);
    }
    UpdateMetrics();
    return true;
}

bool SdlBackend::IsFullscreen() const {
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlBackend::SetIcon(int width, int height, const std::vector<std::uint8_t>& rgbaBottomUp) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    if (width <= 0 || height <= 0 || rgbaBottomUp.size() != row * static_cast<std::size_t>(height))
        return false;
    std::vector<std::uint8_t> topDown(rgbaBottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(rgbaBottomUp.begin() + static_cast<std::ptrdiff_t>(row) * (height - 1 - y), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(row) * y);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        topDown.data(), width, height, 32, static_cast<int>(row), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("SDL: cannot make the window's icon: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
    return true;
}

WindowPlacement SdlBackend::Placement() const {
    return WindowPlacement{m_windowed, IsFullscreen()};
}

// The window manager's frame around the client area; none where there is no window manager, or
// before it has said.
SdlBackend::Borders SdlBackend::FrameBorders() const {
    Borders b;
    if (SDL_GetWindowBordersSize(m_window, &b.top, &b.left, &b.bottom, &b.right) != 0) return {};
    return b;
}

// Only an ordinary window's geometry is worth keeping: a fullscreen or maximised one says
// nothing about where the player wants the window when it is a window again. The position kept
// is the frame's: it is what a window placed before it is shown lands at (its frame not yet
// known), so a stored window opens where it was instead of a title bar lower at every start.
void SdlBackend::RememberWindowedGeometry() {
    const Uint32 flags = SDL_GetWindowFlags(m_window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    const Borders b = FrameBorders();
    SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
    m_windowed.x -= b.left;
    m_windowed.y -= b.top;
    SDL_GetWindowSize(m_window, &m_windowed.width, &m_windowed.height);
}

void SdlBackend::Start() {
    const auto saved = m_config.rememberPlacement ? LoadWindowPlacement() : std::nullopt;
    if (saved) RestorePlacement(*saved);
    if (!m_config.hidden) SDL_ShowWindow(m_window);
    // Straight to fullscreen, keeping the restored window to come back to.
    if (saved ? saved->fullscreen : m_config.fullscreen) ApplyFullscreen(true);
    UpdateMetrics();
    m_lastPaced = Seconds();
}

// Before the window is shown: it opens where it was, without a jump.
void SdlBackend::RestorePlacement(const WindowPlacement& saved) {
    const WindowPlacement fitted =
        FitToDisplays(saved, UsableDisplayBounds(), kMinWidth, kMinHeight);
    SDL_SetWindowSize(m_window, fitted.rect.width, fitted.rect.height);
    SDL_SetWindowPosition(m_window, fitted.rect.x, fitted.rect.y);
    m_windowed = fitted.rect;
}

void SdlBackend::Stop() {
    if (!m_config.rememberPlacement) return;
    RememberWindowedGeometry();
    StoreWindowPlacement(Placement());
}

void SdlBackend::WaitEvents(double seconds) {
    SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(seconds * 1000.0)));
    m_waited = true;
}

double SdlBackend::RefreshPeriod() const {
    SDL_DisplayMode mode;
    const int display = std::max(SDL_GetWindowDisplayIndex(m_window), 0);
    int hz = 60;
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        hz = std::clamp(mode.refresh_rate, 30, 360);
    return 1.0 / hz;
}

// Vsync usually does the waiting inside the swap and this returns at once. Where it does not (a
// driver or a virtual display that ignores the swap interval, a minimised window) the loop
// sleeps out the rest of the refresh instead of drawing frames nobody sees.
void SdlBackend::PaceFrame() {
    if (m_config.fixedTimestep || m_config.hidden) return;
    const double due = m_lastPaced + RefreshPeriod();
    const double now = Seconds();
    if (due - now > 0.0005 && due - now < 1.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
    m_lastPaced = Seconds();
}

double SdlBackend::Seconds() {
    const auto elapsed = SDL_GetPerformanceCounter() - m_startCounter;
    return static_cast<double>(elapsed) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The desktop's vibration is an attached controller's rumble: short and light, a tap rather
// than a buzz. Without a controller (or one without motors) nothing happens, and nothing is
// said: a merge cascade would say it at every merge.
void SdlBackend::Vibrate() {
    constexpr float kLowMotor = 0.25f, kHighMotor = 0.35f;
    constexpr int kMilliseconds = 90;
    m_gamepads.Rumble(kLowMotor, kHighMotor, kMilliseconds);
}

void SdlBackend::Present() {
    SDL_GL_SwapWindow(m_window);
}

}  // namespace engine
