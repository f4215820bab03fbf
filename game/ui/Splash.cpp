#include "game/ui/Splash.h"

#include <memory>
#include <optional>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/WebRequest.h"
#include "engine/tween/Tweens.h"
#include "game/data/SplashInfo.h"

namespace game {
namespace {

using engine::Color;

// Fades a graphic's colour to `end`; the tween dies with the graphic.
engine::Tween& FadeTo(engine::ui::Graphic& graphic, Color end, float duration) {
    engine::Ref<engine::ui::Graphic> g(&graphic);
    return engine::Tweens::To<Color>([g] { return g ? g->GetColor() : Color{}; },
                                     [g](Color c) {
                                         if (g) g->SetColor(c);
                                     },
                                     end, duration, &graphic);
}

}  // namespace

Splash::Splash() {
    ExposeMethod("StartAnim", [this] { StartAnim(); });
    ExposeMethod("LoadScene", [this] { LoadScene(); });
}

void Splash::Start() {
    StartCoroutine(Get());
    if (image) image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    if (text) text->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    Invoke("StartAnim", 0.5f);
}

// Players who have seen the picture before skip it with any press.
void Splash::Update() {
    if (engine::Input::AnyPressDown() || engine::Input::GetMouseButtonDown()) LoadScene();
}

void Splash::StartAnim() {
    engine::Ref<Splash> self(this);
    if (image) {
        FadeTo(*image, Color{1.0f, 1.0f, 1.0f, 1.0f}, time).OnComplete([self] {
            if (self) self->LoadMain();
        });
    } else {
        LoadMain();  // without a picture the timeline still ends
    }
    if (text) {
        FadeTo(*text, Color{0.0f, 0.0f, 0.0f, 1.0f}, time);
        text->GetGameObject().SetActive(isShowText);
    }
}

void Splash::LoadMain() {
    Invoke("LoadScene", 1.0f);
}

void Splash::LoadScene() {
    if (m_loading) return;
    m_loading = true;
    engine::SceneManager::LoadScene("Main");
}

// The routine lives with the component: when the main scene replaces the splash, the routine is
// destroyed where it waits, and with it the request, which aborts; a late reply is never read.
engine::Coroutine Splash::Get() {
    const std::string endpoint = engine::Settings::GetString(kEndpointSetting);
    if (endpoint.empty()) co_return;
    const std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get(endpoint);
    request->Send();
    co_await engine::WaitUntil{[r = request.get()] { return r->IsDone(); }};
    if (request->GetResult() != engine::WebRequest::Result::Success) {
        engine::Log::Warning(request->Error());
        co_return;
    }
    const std::optional<SplashInfo> info = SplashInfo::Parse(request->Text());
    if (!info || !engine::Settings::SetString(kParamSetting, *info->paramValue))
        engine::Log::Warning("获取链接参数出错");
}

}  // namespace game
