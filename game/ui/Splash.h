// The first scene's component: fades in a full-screen picture and a caption, then loads the
// main scene. While the picture fades in it makes one web request for a launch parameter and
// stores the parameter as the setting "SplashKey". The main scene never waits for the request:
// it loads 1.5 + `time` seconds after start, answered or not, or at once when the player presses
// a key, a controller button or the pointer.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Splash : public engine::Component {
public:
    // The stored setting that names the launch-parameter endpoint (an http or https address).
    // It ships empty: then no request is made.
    static constexpr const char* kEndpointSetting = "SplashEndpoint";
    // The stored setting the reply's paramValue is kept under.
    static constexpr const char* kParamSetting = "SplashKey";

    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Text> text;
    // Seconds each fade takes.
    float time = 2.0f;
    bool isShowText = true;

    Splash();
    void Start() override;
    void Update() override;

    void StartAnim();
    void LoadMain();
    void LoadScene();

private:
    engine::Coroutine Get();

    bool m_loading = false;  // the main scene is asked for once, whether skipped or on time
};

}  // namespace game
