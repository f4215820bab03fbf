// The advert front end over AndroidControl: which host method each kind of advert calls, and
// the two advert flags.
#pragma once

#include <memory>
#include <string>

#include "game/foundation/ControlsBase.h"
#include "game/platform/android/AdModels.h"
#include "game/platform/android/AndroidControl.h"

namespace game {

class AdControl : public ControlsBase<AdControl> {
public:
    using Callback = AndroidControl::Callback;

    AdControl() = default;

    std::unique_ptr<AdModels> m_AdInfo;
    bool m_IsInit = false;

    // The first call makes the flags (loaded: true) and the advert managers; later calls do
    // nothing.
    void Init();
    void InitEventListener() {}
    void RemoveEventListener() {}

    void ShowIntAd(const std::string& id, Callback succ, Callback fail);
    void ShowInterstitial(const std::string& id, Callback complete, Callback close, Callback fail);
    void ShowRwAd(const std::string& id, Callback complete, Callback close, Callback fail);
    void ShowSplashAd(const std::string& id, Callback succ, Callback fail);
    void ShowSplash();
    void ShowBanner();
    void GetServerMessage(const std::string& poisitonName, Callback succ, Callback fail);
    void IsCacheAd(Callback ready, Callback noAd);

    // The flags; before Init there are none: reads are false, writes are logged and dropped.
    void setAdIsLoad(bool isLoad);
    bool getAdIsLoad() const;
    void setAdIsShow(bool isShow);
    bool getAdIsShow() const;
};

}  // namespace game
