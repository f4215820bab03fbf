// Facts about the running application: where its data lives, which platform it runs on, and the
// request to quit.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxDesktop, Android };

class Application {
public:
    // The folder of the player's files (the archive, the stored settings); it exists.
    static std::string PersistentDataPath();
    static RuntimePlatform Platform();
    static bool IsAndroid() { return Platform() == RuntimePlatform::Android; }
    // Ends the application after the current frame.
    static void Quit();
    static bool QuitRequested();
    static std::string Version();

    // The default data folder: $XDG_DATA_HOME/doubledrop, or ~/.local/share/doubledrop.
    static std::filesystem::path DefaultDataPath();

private:
    friend class Engine;
    static void Reset(const std::filesystem::path& dataPath);
};

// Screen size in pixels (the window's drawable size, or 540 x 960 headless).
class Screen {
public:
    static int Width();
    static int Height();

private:
    friend class Engine;
    static void SetSize(int width, int height);
};

}  // namespace engine
