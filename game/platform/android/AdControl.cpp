/*
 * Forwards ad requests to the Android host by method name and keeps a load flag and a show flag in
 * an object that Init makes. Requests with callbacks go through the AndroidControl instance, while
 * the two without use its static Call. The forwarding methods do not check for Init, but the flags
 * depend on it: before it, the setters log a warning and change nothing, and the getters give
 * false.
 */
#include "game/platform/android/AdControl.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/platform/android/AdManager.h"
#include "game/platform/android/AdmManager.h"
#include "game/platform/android/FbManager.h"

namespace game {
namespace {

AndroidControl& Android() {
    return AndroidControl::Instance();
}

void NotInitialised(const char* what) {
    engine::Log::Warning(std::string("AdControl: ") + what + " before Init; ignored");
}

}  // namespace

void AdControl::Init() {
    // A repeated call stops here, so flags changed since the first one are not reset.
    if (m_IsInit) return;
    m_IsInit = true;
    m_AdInfo = std::make_unique<AdModels>();
    m_AdInfo->IsLoad(true);
    AdManager::Instance();
    AdmManager::Instance();
    FbManager::Instance();
}

void AdControl::ShowIntAd(const std::string& id, Callback succ, Callback fail) {
    Android().CallAndroidFunc("showIntAd", id, std::move(succ), std::move(fail));
}

void AdControl::ShowInterstitial(const std::string& id, Callback complete, Callback close,
                                 Callback fail) {
    // The callbacks are told apart by position alone: complete, close, fail. They share one type,
    // so a swapped pair would still compile.
    Android().CallAndroidFunc("showInterstitial", id, std::move(complete), std::move(close),
                              std::move(fail));
}

void AdControl::ShowRwAd(const std::string& id, Callback complete, Callback close, Callback fail) {
    Android().CallAndroidFunc("showRwAd", id, std::move(complete), std::move(close),
                              std::move(fail));
}

void AdControl::ShowSplashAd(const std::string& id, Callback succ, Callback fail) {
    Android().CallAndroidFunc("showSplashAd", id, std::move(succ), std::move(fail));
}

void AdControl::ShowSplash() {
    AndroidControl::Call("showSplash");
}

void AdControl::ShowBanner() {
    AndroidControl::Call("showBanner");
}

void AdControl::GetServerMessage(const std::string& poisitonName, Callback succ, Callback fail) {
    Android().CallGetMessage("GetExtraParams", poisitonName, std::move(succ), std::move(fail));
}

void AdControl::IsCacheAd(Callback ready, Callback noAd) {
    Android().CallAndroidFunc("isCacheAd", std::move(ready), std::move(noAd));
}

void AdControl::setAdIsLoad(bool isLoad) {
    // NotInitialised returns void, so this one statement both logs and leaves.
    if (!m_AdInfo) return NotInitialised("setAdIsLoad");
    m_AdInfo->IsLoad(isLoad);
}

bool AdControl::getAdIsLoad() const {
    return m_AdInfo && m_AdInfo->IsLoad();
}

void AdControl::setAdIsShow(bool isShow) {
    if (!m_AdInfo) return NotInitialised("setAdIsShow");
    m_AdInfo->IsShow(isShow);
}

bool AdControl::getAdIsShow() const {
    return m_AdInfo && m_AdInfo->IsShow();
}

}  // namespace game
