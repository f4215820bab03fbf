/*
 * Holds the application's and the screen's state in one file-local struct that the static methods
 * share. Engine fills it through Reset and SetSize as it starts, and updates the size each frame
 * it samples input. Quit only raises a flag, which the run loop checks between frames.
 */
#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct AppState {
    std::filesystem::path dataPath;
    bool quit = false;
    int width = 540;
    int height = 960;
};
AppState g_app;
}  // namespace

std::string Application::PersistentDataPath() {
    return g_app.dataPath.string();
}

RuntimePlatform Application::Platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#else
    return RuntimePlatform::LinuxDesktop;
#endif
}

void Application::Quit() {
    g_app.quit = true;
}
bool Application::QuitRequested() {
    return g_app.quit;
}
std::string Application::Version() {
    return "0.1.0";
}

std::filesystem::path Application::DefaultDataPath() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "doubledrop";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "doubledrop";
    return std::filesystem::current_path() / "doubledrop-data";
}

void Application::Reset(const std::filesystem::path& dataPath) {
    // The state outlives an Engine: with the flag left up, the next one's Run would return before
    // its first frame.
    g_app.quit = false;
    g_app.dataPath = dataPath;
    if (FileError error; !CreatePrivateFolders(dataPath, &error))
        Log::Error("Application: cannot create the data folder: " + error.message);
}

int Screen::Width() {
    return g_app.width;
}
int Screen::Height() {
    return g_app.height;
}
void Screen::SetSize(int width, int height) {
    g_app.width = width;
    g_app.height = height;
}

}  // namespace engine
