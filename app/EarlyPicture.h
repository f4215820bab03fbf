// A picture decoded on a thread of its own while the window and its GL context open, instead of
// on the first frame: the splash is the first thing a plain start draws, and decoding it there
// held the first frame back by a good part of its time.
//
//     app::EarlyPicture splash(assets / "Textures/UI/splash.png");   // before the window opens
//     ... the window, the engine ...
//     splash.Provide("Textures/UI/splash");                          // before the scene loads
#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace app {

class EarlyPicture {
public:
    // Starts reading and decoding the PNG `file`. Nothing is logged from the thread.
    explicit EarlyPicture(std::filesystem::path file);
    // Waits for the thread to finish.
    ~EarlyPicture();
    EarlyPicture(const EarlyPicture&) = delete;
    EarlyPicture& operator=(const EarlyPicture&) = delete;

    // Waits for the decode and hands the picture to the resources under `resourcePath`; false,
    // providing nothing, when it could not be read or decoded: the resources then load it as
    // usual, and say why if it fails again.
    bool Provide(const std::string& resourcePath);

private:
    std::future<std::unique_ptr<engine::Texture>> m_decoded;
};

}  // namespace app
