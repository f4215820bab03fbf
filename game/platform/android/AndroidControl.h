// Calls into the Android host activity by method name, and the one-shot callback slots its
// answers run. Each slot holds at most one callback: a new call overwrites what is pending, and
// an answer runs the callback and empties the slot. Off Android (no host activity) the calls are
// skipped, and some answer at once.
#pragma once

#include <functional>
#include <string>

#include "engine/core/HostActivity.h"
#include "game/foundation/ControlsBase.h"

namespace game {

class AndroidControl : public ControlsBase<AndroidControl> {
public:
    using Callback = std::function<void()>;

    AndroidControl() = default;

    bool m_IsInit = false;
    Callback AdCompleteCallback;
    Callback AdCloseCallback;
    Callback AdErrorCallback;
    Callback AdReadyCallback;
    Callback AdSetServerMessageback;
    Callback AdSetServerMessagebackError;

    void Init() { m_IsInit = true; }

    // Advert calls. `para` is passed as the one argument when it is not empty.
    void CallAndroidFunc(const std::string& funcName, const std::string& para, Callback complete,
                         Callback close, Callback error);
    void CallAndroidFunc(const std::string& funcName, const std::string& para, Callback complete,
                         Callback error);
    void CallAndroidFunc(const std::string& funcName, const std::string& para, Callback ready);
    // Asks whether an advert is cached: `ready` runs on the host's ready answer, `noAd` on its
    // error answer (the host's way of saying there is none).
    void CallAndroidFunc(const std::string& funcName, Callback ready, Callback noAd);
    // The extra-parameter request; its answer is GerExcString.
    void CallGetMessage(const std::string& funcName, const std::string& para, Callback complete,
                        Callback error);

    // Statistics and services.
    void CallAndroidStartMissionFunc(const std::string& funcName, const std::string& para);
    void CallAndroidEndMissionFunc(const std::string& funcName, const std::string& para, bool isWin,
                                   const std::string& failPara);
    void CallAndroidUseToolsFunc(const std::string& funcName, const std::string& para);
    void CallAndroidSkipMarketFunc(const std::string& funcName);
    void CallAndroidLevelStatisticsFunc(const std::string& id, const std::string& lv);
    void CallAndroidEventStatisticsFunc(const std::string& id, const std::string& value);
    void SetExcString(const std::string& positionName);
    // The host's answer to whether a rewarded video is available; off Android isAD is left as
    // it was. An error of the host reaches the caller.
    void IsHasRewardVideo(bool& isAD);
    void CallQuitFunc();

    // The host's answers (through AndroidHelper).
    void CompleteCallback();
    void ErrorCallback();
    void SkipCallback();
    void CloseCallback();
    void ReadyCallback();
    // The answer to the extra-parameter request: a non-empty message is success (its content is
    // not passed on), an empty one failure.
    void GerExcString(const std::string& message);  // sic: the host knows it by this name

    // Whether a host activity is there to call (only on a phone).
    static bool OnAndroid() { return engine::HostActivity::Current() != nullptr; }
    // Calls the activity's method with no result; off Android nothing happens.
    static void Call(const std::string& method, const engine::HostActivity::Arguments& args = {});
};

}  // namespace game
