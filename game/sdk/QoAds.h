// Adverts, addressed by placement name: readiness, opening and closing, banners, and native
// adverts the game would draw itself.
//
// A keyed open hands the library a fresh key (1, 2, …) with two fixed callbacks; the library
// answers later, on the main thread, with the key, and the facade runs the callback the game
// gave for it once. Answers for keys without a pending callback are ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "game/sdk/NativeAdData.h"

namespace vexo {

class QoAds {
public:
    using OpenAdResultCallback = std::function<void(bool isSuccess)>;
    using OnAdCloseCallback = std::function<void(bool isReward)>;

    static bool isAdReady(std::string_view adPositionName);
    static bool isAdReady(std::string_view adPositionName, std::string_view type);
    static void openAd(std::string_view adPositionName);
    static void openAd(std::string_view adPositionName, OpenAdResultCallback openAdResultCallback);
    static void openAd(std::string_view adPositionName, OpenAdResultCallback openAdResultCallback,
                       OnAdCloseCallback onAdCloseCallback);
    static void closeAd(std::string_view adPositionName);
    static void closeAllBannerAd();
    static void loadNativeAdData(std::string_view adPositionName, int32_t count);
    static int32_t getLoadedNativeAdDataCount(std::string_view adPositionName);
    // One loaded native advert, or null when the library has none for the placement.
    static std::unique_ptr<NativeAdData> fetchNativeAdData(std::string_view adPositionName);

    // The fixed callbacks the library is given; booleans arrive as 32-bit integers.
    static void COpenAdResultCallback(int32_t isSuccess, int32_t key) noexcept;
    static void COnAdCloseCallback(int32_t isReward, int32_t key) noexcept;

    // A fresh process's state: no key handed out, nothing pending.
    static void ResetForTests();

private:
    static inline int32_t s_openAdCallbackKey = 0;
    static inline std::map<int32_t, OpenAdResultCallback> s_openAdResultCallbacks;
    static inline std::map<int32_t, OnAdCloseCallback> s_onAdCloseCallbacks;
};

}  // namespace vexo
