/*
 * Forwards advert requests to the library and routes its later answers back to the game's
 * callbacks. A keyed open files its callbacks in two maps under one key; the static C callbacks
 * look them up by that key through Answer. A missing result falls back to not ready, a count of
 * zero or no advert.
 */
#include "game/sdk/QoAds.h"

#include "engine/core/Log.h"
#include "game/sdk/NativeAdDataImpl.h"
#include "game/sdk/QoAds_c.h"

namespace vexo {
namespace {

// Runs the callback pending for `key` once. It is forgotten before it runs, so that one that
// throws is not run again by a repeated answer.
template <class Callback>
void Answer(std::map<int32_t, Callback>& pending, int32_t key, bool value) {
    auto it = pending.find(key);
    // The two maps are filled separately, so an open given only a close callback has its result
    // answer dropped here.
    if (it == pending.end() || !it->second) return;
    Callback callback = std::move(it->second);
    // The callback is already moved out, so it survives the erase and may itself open another
    // advert and change the map.
    pending.erase(it);
    callback(value);
}

}  // namespace

bool QoAds::isAdReady(std::string_view adPositionName) {
    return QoAds_c::Vexo_Ads_isAdReady(CString(adPositionName)).value_or(0) != 0;
}

bool QoAds::isAdReady(std::string_view adPositionName, std::string_view type) {
    return QoAds_c::Vexo_Ads_isAdReady2(CString(adPositionName), CString(type)).value_or(0) != 0;
}

void QoAds::openAd(std::string_view adPositionName) {
    QoAds_c::Vexo_Ads_openAd(CString(adPositionName));
}

void QoAds::openAd(std::string_view adPositionName, OpenAdResultCallback openAdResultCallback) {
    openAd(adPositionName, std::move(openAdResultCallback), nullptr);
}

void QoAds::openAd(std::string_view adPositionName, OpenAdResultCallback openAdResultCallback,
                   OnAdCloseCallback onAdCloseCallback) {
    // Incremented before use: the first keyed open after a reset gets 1, the next 2.
    const int32_t key = ++s_openAdCallbackKey;
    // Stored before the library is called, so an answer given during that call already finds its
    // callback.
    if (openAdResultCallback) s_openAdResultCallbacks[key] = std::move(openAdResultCallback);
    if (onAdCloseCallback) s_onAdCloseCallbacks[key] = std::move(onAdCloseCallback);
    QoAds_c::Vexo_Ads_openAd_with_key(CString(adPositionName), &QoAds::COpenAdResultCallback,
                                      &QoAds::COnAdCloseCallback, key);
}

void QoAds::closeAd(std::string_view adPositionName) {
    QoAds_c::Vexo_Ads_closeAd(CString(adPositionName));
}

void QoAds::closeAllBannerAd() {
    QoAds_c::Vexo_Ads_closeAllBannerAd();
}

void QoAds::loadNativeAdData(std::string_view adPositionName, int32_t count) {
    QoAds_c::Vexo_Ads_loadNativeAdData(CString(adPositionName), count);
}

int32_t QoAds::getLoadedNativeAdDataCount(std::string_view adPositionName) {
    return QoAds_c::Vexo_Ads_getLoadedNativeAdDataCount(CString(adPositionName)).value_or(0);
}

std::unique_ptr<NativeAdData> QoAds::fetchNativeAdData(std::string_view adPositionName) {
    const int32_t id = QoAds_c::Vexo_Ads_fetchNativeAdData(CString(adPositionName)).value_or(-1);
    // Only -1 means no advert, so 0 is a usable id. Deleting the returned object does not call
    // destroy(); the caller does that to let the library drop the advert.
    if (id == -1) return nullptr;
    return std::make_unique<NativeAdDataImpl>(id);
}

void QoAds::COpenAdResultCallback(int32_t isSuccess, int32_t key) noexcept {
    // An exception leaving a noexcept function would terminate the process, so one thrown by the
    // game's callback is logged and ends here.
    try {
        Answer(s_openAdResultCallbacks, key, isSuccess != 0);
    } catch (...) {
        engine::Log::CaughtException("QoAds.COpenAdResultCallback");
    }
}

void QoAds::COnAdCloseCallback(int32_t isReward, int32_t key) noexcept {
    try {
        Answer(s_onAdCloseCallbacks, key, isReward != 0);
    } catch (...) {
        engine::Log::CaughtException("QoAds.COnAdCloseCallback");
    }
}

void QoAds::ResetForTests() {
    s_openAdCallbackKey = 0;
    s_openAdResultCallbacks.clear();
    s_onAdCloseCallbacks.clear();
}

}  // namespace vexo
