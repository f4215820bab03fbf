/*
 * Puts the caller's callbacks into slots, then asks the host to run a method by name; the answer
 * arrives later through one of the answer methods, which runs the matching slot. Slots are filled
 * before the call goes out, because without a host some calls answer before they return. Emptying
 * one slot leaves the others as they are. The statistics calls pass their arguments straight on
 * and touch no slot.
 */
#include "game/platform/android/AndroidControl.h"

#include <utility>

#include "engine/core/Log.h"

namespace game {
namespace {

using Arguments = engine::HostActivity::Arguments;

// Empties the slot before running it, so a callback that starts the next call keeps the
// callbacks of that call.
void RunAndEmpty(AndroidControl::Callback& slot) {
    // An answer with nothing pending, such as a second close, ends here; running an empty
    // std::function would throw.
    if (!slot) return;
    // exchange leaves the slot certainly empty, which a plain move from a std::function does not
    // promise.
    AndroidControl::Callback run = std::exchange(slot, nullptr);
    run();
}

// An empty text gives an empty argument list, not a list holding one empty string, so the host
// method is called without arguments.
Arguments ParaIfNotEmpty(const std::string& para) {
    if (para.empty()) return {};
    return {para};
}

}  // namespace

void AndroidControl::Call(const std::string& method, const Arguments& args) {
    if (engine::HostActivity* host = engine::HostActivity::Current()) host->Call(method, args);
}

void AndroidControl::CallAndroidFunc(const std::string& funcName, const std::string& para,
                                     Callback complete, Callback close, Callback error) {
    // Stored before the other overload runs, since off Android that one runs `complete` at once; a
    // new call started from there would otherwise have its close callback overwritten by this one.
    AdCloseCallback = std::move(close);
    CallAndroidFunc(funcName, para, std::move(complete), std::move(error));
}

void AndroidControl::CallAndroidFunc(const std::string& funcName, const std::string& para,
                                     Callback complete, Callback error) {
    AdCompleteCallback = std::move(complete);
    AdErrorCallback = std::move(error);
    if (OnAndroid()) {
        Call(funcName, ParaIfNotEmpty(para));
    } else {
        // Without a host the advert counts as completed; the error slot stays filled.
        CompleteCallback();
    }
}

void AndroidControl::CallAndroidFunc(const std::string& funcName, const std::string& para,
                                     Callback ready) {
    // This form has no error callback, so the one of an earlier call is dropped and cannot run on
    // this call's error answer.
    AdErrorCallback = nullptr;
    AdReadyCallback = std::move(ready);
    Call(funcName, ParaIfNotEmpty(para));
}

void AndroidControl::CallAndroidFunc(const std::string& funcName, Callback ready, Callback noAd) {
    AdReadyCallback = std::move(ready);
    AdErrorCallback = std::move(noAd);
    if (OnAndroid()) {
        Call(funcName);
    } else {
        RunAndEmpty(AdReadyCallback);
    }
}

void AndroidControl::CallGetMessage(const std::string& funcName, const std::string& para,
                                    Callback complete, Callback error) {
    AdSetServerMessageback = std::move(complete);
    AdSetServerMessagebackError = std::move(error);
    if (OnAndroid()) {
        // Unlike the advert calls, this passes `para` even when it is empty.
        Call(funcName, {para});
    } else {
        engine::Log::Info("AndroidControl call succ");
        RunAndEmpty(AdSetServerMessageback);
    }
}

void AndroidControl::CallAndroidStartMissionFunc(const std::string& funcName,
                                                 const std::string& para) {
    Call(funcName, {para});
}

void AndroidControl::CallAndroidEndMissionFunc(const std::string& funcName, const std::string& para,
                                               bool isWin, const std::string& failPara) {
    Call(funcName, {para, isWin, failPara});
}

void AndroidControl::CallAndroidUseToolsFunc(const std::string& funcName, const std::string& para) {
    Call(funcName, {para});
}

void AndroidControl::CallAndroidSkipMarketFunc(const std::string& funcName) {
    Call(funcName);
}

void AndroidControl::CallAndroidLevelStatisticsFunc(const std::string& id, const std::string& lv) {
    Call("levelStatistics", {id, lv});
}

void AndroidControl::CallAndroidEventStatisticsFunc(const std::string& id,
                                                    const std::string& value) {
    Call("eventStatistics", {id, value});
}

void AndroidControl::SetExcString(const std::string& positionName) {
    Call("GetExtraParams", {positionName});
}

void AndroidControl::IsHasRewardVideo(bool& isAD) {
    // With no host nothing is written, so the caller must set isAD beforehand.
    if (engine::HostActivity* host = engine::HostActivity::Current())
        isAD = host->CallBool("hasRewardVideo", {});
}

void AndroidControl::CallQuitFunc() {
    Call("quit");
}

void AndroidControl::CompleteCallback() {
    engine::Log::Info("AndroidControl call succ");
    RunAndEmpty(AdCompleteCallback);
}

void AndroidControl::ErrorCallback() {
    engine::Log::Info("AndroidControl call Fail");
    RunAndEmpty(AdErrorCallback);
}

void AndroidControl::SkipCallback() {
    // Only logs: a skipped advert runs no callback and empties no slot.
    engine::Log::Info("AndroidControl call Fail");
}

void AndroidControl::CloseCallback() {
    // Independent of completion, so an advert that completes and then closes runs both callbacks.
    RunAndEmpty(AdCloseCallback);
}

void AndroidControl::ReadyCallback() {
    RunAndEmpty(AdReadyCallback);
}

void AndroidControl::GerExcString(const std::string& message) {
    // The log line ends in "AndroidControl::Callback" only when a success callback is waiting.
    engine::Log::Info(message + "??????" +
                      (AdSetServerMessageback ? "AndroidControl::Callback" : ""));
    if (!message.empty()) {
        RunAndEmpty(AdSetServerMessageback);
        return;
    }
    engine::Log::Info("没有取到数据 执行弹广告");
    RunAndEmpty(AdSetServerMessagebackError);
    engine::Log::Info("没有取到数据 执行结束");
}

}  // namespace game
