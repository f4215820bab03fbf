#include "app/layout/SplashScene.h"

#include "app/layout/UiFactory.h"
#include "app/layout/WholeFit.h"
#include "engine/core/Translation.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/ui/Splash.h"

namespace app::layout {
namespace {

// The home screen's words, so the first screen and the next say the same.
constexpr const char* kTagline = N_("Drop. Match. Merge.");

}  // namespace

void BuildSplashScene() {
    // The picture fades in from white; the caption from clear to black.
    auto& cam = engine::CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.backgroundColor = engine::Color::White();

    auto& canvasGo = Node("Canvas", nullptr, Place::Fill());
    // Laid out by the window's height: the picture stands at full height on a wide window, and
    // the caption keeps its size beside it instead of growing with the width over the picture.
    canvasGo.AddComponent<engine::ui::Canvas>().SetMatchWidthOrHeight(1.0f);
    engine::Transform* c = &canvasGo.GetTransform();

    auto& splashGo = Node("Splash", c, Place::Fill());
    auto& splash = splashGo.AddComponent<game::Splash>();
    auto& picture = Picture("image", &splashGo.GetTransform(), Place::Centre({0, 0}, {1080, 1920}),
                            kSplashPicture);
    // Whole on every window: on a wide one the picture stands at full height on the white.
    picture.GetGameObject().AddComponent<WholeFit>();
    splash.image = &picture;
    splash.text =
        &Label("text", &splashGo.GetTransform(), Place::At({0.5f, 0.0f}, {0, 75}, {1000, 90}),
               kTagline, 50, engine::Color{0, 0, 0, 0});
}

}  // namespace app::layout
