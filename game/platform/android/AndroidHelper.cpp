/*
 * Ties the names the host sends to the methods below, each of which hands its answer to the
 * AndroidControl singleton. The object keeps no callbacks itself, so an answer acts on whatever is
 * pending in AndroidControl when it arrives.
 */
#include "game/platform/android/AndroidHelper.h"

#include "engine/core/Log.h"
#include "game/platform/android/AndroidControl.h"

namespace game {

AndroidHelper::AndroidHelper() {
    // The strings are what the host addresses, so renaming a C++ method must leave them unchanged.
    ExposeMethod("AdCompleteCallback", [this] { AdCompleteCallback(); });
    ExposeMethod("AdSkipCallback", [this] { AdSkipCallback(); });
    ExposeMethod("AdCloseCallback", [this] { AdCloseCallback(); });
    ExposeMethod("AdErrorCallback", [this] { AdErrorCallback(); });
    ExposeMethod("AdReadyCallback", [this] { AdReadyCallback(); });
    ExposeMethod("CallBackAdMessage",
                 [this](const std::string& message) { CallBackAdMessage(message); });
}

void AndroidHelper::Awake() {
    // A host answer may arrive after a scene change and must still find this object.
    engine::DontDestroyOnLoad(GetGameObject());
}

void AndroidHelper::AdCompleteCallback() {
    AndroidControl::Instance().CompleteCallback();
}

void AndroidHelper::AdSkipCallback() {
    AndroidControl::Instance().SkipCallback();
}

void AndroidHelper::AdCloseCallback() {
    AndroidControl::Instance().CloseCallback();
}

void AndroidHelper::AdErrorCallback() {
    AndroidControl::Instance().ErrorCallback();
}

void AndroidHelper::AdReadyCallback() {
    AndroidControl::Instance().ReadyCallback();
}

void AndroidHelper::CallBackAdMessage(const std::string& message) {
    AndroidControl::Instance().GerExcString(message);
    // Logged after the callbacks have run.
    engine::Log::Info("执行回调" + message);
}

}  // namespace game
