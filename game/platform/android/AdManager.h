// The advert manager of an SDK the game does not ship: every operation is without effect and
// no advert is ever ready. Its SDK set-up only makes sure the two network managers exist.
#pragma once

#include <functional>

#include "game/foundation/Singleton.h"

namespace game {

class AdManager : public Util::Singleton<AdManager> {
public:
    using Callback = std::function<void()>;

    AdManager() = default;

    void Init() override {}
    void initSdk();
    void catchAd() {}
    void showBannerAd() {}
    void showIntAd(Callback /*succ*/, Callback /*fail*/) {}
    void showRwAd(Callback /*complete*/, Callback /*close*/, Callback /*fail*/) {}
    void catchBannerAd() {}
    void catchRwAd() {}
    void catchIntAd() {}
    void catchBannerError() {}
    void catchIntError() {}
    void catchRwError() {}
    bool isReadyRwAd() const { return false; }
    bool isReadyIntAd() const { return false; }
};

}  // namespace game
