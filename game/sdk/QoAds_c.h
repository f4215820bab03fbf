// The native library's advert entry points.
#pragma once

#include <cstdint>

#include "game/sdk/EntryPoint.h"

namespace vexo {

// Declares the library's advert functions as typed entry points, each holding the function's name
// and the signature callers must follow. Text goes in as C strings, text comes back through a
// buffer the caller supplies, and yes-or-no answers are integers compared with 0. A native advert
// is loaded and fetched by placement name; after that the fetched id identifies it until it is
// destroyed. Being constinit, the objects are ready before any dynamic initialisation runs.
class QoAds_c {
public:
    // The native-facing callbacks: booleans cross as 32-bit integers.
    using COpenAdResultCallback = void (*)(int32_t isSuccess, int32_t key);
    using COnAdCloseCallback = void (*)(int32_t isReward, int32_t key);

    static inline constinit EntryPoint<int32_t(const char* adPositionName)> Vexo_Ads_isAdReady{
        "Vexo_Ads_isAdReady"};
    // The two-argument form has a name of its own, while QoAds offers both forms as overloads of
    // isAdReady.
    static inline constinit EntryPoint<int32_t(const char* adPositionName, const char* type)>
        Vexo_Ads_isAdReady2{"Vexo_Ads_isAdReady2"};
    static inline constinit EntryPoint<void(const char* adPositionName)> Vexo_Ads_openAd{
        "Vexo_Ads_openAd"};
    // The key comes back as the second argument of both callbacks, which is how one fixed pair of
    // functions can serve many opens.
    static inline constinit EntryPoint<void(const char* adPositionName,
                                            COpenAdResultCallback openResultCallback,
                                            COnAdCloseCallback onAdCloseCallback, int32_t key)>
        Vexo_Ads_openAd_with_key{"Vexo_Ads_openAd_with_key"};
    static inline constinit EntryPoint<void(const char* adPositionName)> Vexo_Ads_closeAd{
        "Vexo_Ads_closeAd"};
    static inline constinit EntryPoint<void()> Vexo_Ads_closeAllBannerAd{
        "Vexo_Ads_closeAllBannerAd"};
    static inline constinit EntryPoint<void(const char* adPositionName, int32_t count)>
        Vexo_Ads_loadNativeAdData{"Vexo_Ads_loadNativeAdData"};
    static inline constinit EntryPoint<int32_t(const char* adPositionName)>
        Vexo_Ads_getLoadedNativeAdDataCount{"Vexo_Ads_getLoadedNativeAdDataCount"};
    // QoAds takes -1, or no result, as nothing fetched; any other value is the id that the entries
    // below expect.
    static inline constinit EntryPoint<int32_t(const char* adPositionName)>
        Vexo_Ads_fetchNativeAdData{"Vexo_Ads_fetchNativeAdData"};
    static inline constinit EntryPoint<void(int32_t nativeAdDataId, const char* key,
                                            char* paramBuffer, int32_t paramBufferSize)>
        Vexo_Ads_getNativeAdDataValue{"Vexo_Ads_getNativeAdDataValue"};
    static inline constinit EntryPoint<void(int32_t nativeAdDataId, const char* from)>
        Vexo_Ads_nativeAdDataOnExposured{"Vexo_Ads_nativeAdDataOnExposured"};
    static inline constinit EntryPoint<void(int32_t nativeAdDataId, const char* from)>
        Vexo_Ads_nativeAdDataOnClicked{"Vexo_Ads_nativeAdDataOnClicked"};
    static inline constinit EntryPoint<void(int32_t nativeAdDataId)> Vexo_Ads_destroyNativeAdData{
        "Vexo_Ads_destroyNativeAdData"};
};

}  // namespace vexo
