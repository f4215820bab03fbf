#include "engine/platform/SdlBackend.h"

#include <algorithm>

#include "engine/core/Log.h"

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

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(SdlBackendConfig config) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL: no display to open a window on: ") + SDL_GetError());
        return nullptr;
    }
    AskForGl33Core();
    int w = std::max(config.width, 1), h = std::max(config.height, 1);
    if (!config.hidden) FitToDisplay(w, h);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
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
    SDL_GL_SetSwapInterval(config.vsync && !config.hidden ? 1 : 0);
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(config), window, context));
}

SdlBackend::SdlBackend(SdlBackendConfig config, SDL_Window* window, SDL_GLContext context)
    : m_config(std::move(config)),
      m_window(window),
      m_context(context),
      m_startCounter(SDL_GetPerformanceCounter()) {
    UpdateMetrics();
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

void SdlBackend::PollEvents(std::vector<InputEvent>& events) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (m_gamepads.Translate(e, events)) continue;
        if (e.type == SDL_QUIT) {
            m_closeRequested = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            // Losing focus pauses nothing: the game decides what a pause is.
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) m_closeRequested = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESIZED)
                UpdateMetrics();
        }
        if (auto input = ConvertSdlEvent(e, m_metrics)) events.push_back(*input);
    }
}

double SdlBackend::Seconds() {
    const auto elapsed = SDL_GetPerformanceCounter() - m_startCounter;
    return static_cast<double>(elapsed) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::Vibrate() {
    if (m_toldNoVibration) return;
    m_toldNoVibration = true;
    Log::Info("SDL: Vibration is not available on this device");
}

void SdlBackend::Present() {
    SDL_GL_SwapWindow(m_window);
}

}  // namespace engine
