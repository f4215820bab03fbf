// Adverts on the desktop: there is no advert network, so no placement is ready and a keyed open
// answers "not successful". Native adverts exist only when a test loads them.
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "AdsState.h"
#include "Runtime.h"

using vexo_impl::Guarded;
using vexo_impl::Record;
using vexo_impl::Runtime;
using vexo_impl::Str;

namespace vexo_impl {

// The one state every entry point shares, built on first use; C++ makes that initialisation
// thread-safe. Its maps are touched under its mutex.
AdsState& Ads() {
    static AdsState state;
    return state;
}

// After this a key opened earlier has no callbacks left: ThunksFor falls back to lastThunks, now
// two nulls, so a report for it posts nothing.
void AdsState::Reset() {
    std::lock_guard lock(mutex);
    ready.clear();
    keyed.clear();
    lastThunks = {};
    loaded.clear();
    fetched.clear();
    nextNativeId = 0;
}

// A null type gives the bare placement name, the key Vexo_Ads_isAdReady looks up. Otherwise a
// separator keeps the parts distinct: "ab" with type "c" does not collide with a placement named
// "abc".
std::string AdsState::ReadyKey(const std::string& name, const char* type) {
    return type ? name + '\x1f' + type : name;
}

// Returns a copy, so callers use the callbacks without holding the mutex. The entry stays in the
// map, so a result and a later close for the same key both find it. If only key 7 was opened, a
// report for key 9 gets key 7's callbacks.
AdsState::Thunks AdsState::ThunksFor(int32_t key) {
    std::lock_guard lock(mutex);
    auto it = keyed.find(key);
    return it != keyed.end() ? it->second : lastThunks;
}

void AdsState::ReportResult(int32_t key, int32_t isSuccess) {
    const Thunks thunks = ThunksFor(key);
    // The lambda carries its own copies, so a reopen or Reset before it runs does not change which
    // callback is called. A null callback queues nothing.
    if (thunks.result) Runtime::Get().PostApp([=] { thunks.result(isSuccess, key); });
}

void AdsState::ReportClose(int32_t key, int32_t isReward) {
    const Thunks thunks = ThunksFor(key);
    if (thunks.close) Runtime::Get().PostApp([=] { thunks.close(isReward, key); });
}

}  // namespace vexo_impl

using vexo_impl::Ads;

extern "C" {

VEXO_API int32_t Vexo_Ads_isAdReady(const char* adPositionName) {
    return Guarded("Vexo_Ads_isAdReady", 0, [&] {
        Record("Vexo_Ads_isAdReady", adPositionName);
        std::lock_guard lock(Ads().mutex);
        auto it = Ads().ready.find(Str(adPositionName));
        // find, not operator[], so asking about an unknown placement adds no entry; it simply
        // counts as not ready.
        return it != Ads().ready.end() && it->second ? 1 : 0;
    });
}

VEXO_API int32_t Vexo_Ads_isAdReady2(const char* adPositionName, const char* type) {
    return Guarded("Vexo_Ads_isAdReady2", 0, [&] {
        Record("Vexo_Ads_isAdReady2", adPositionName, type);
        std::lock_guard lock(Ads().mutex);
        // The type passed here is never null, so this lookup never falls back to the untyped
        // answer for the placement.
        auto it =
            Ads().ready.find(vexo_impl::AdsState::ReadyKey(Str(adPositionName), Str(type).c_str()));
        return it != Ads().ready.end() && it->second ? 1 : 0;
    });
}

VEXO_API void Vexo_Ads_openAd(const char* adPositionName) {
    Guarded("Vexo_Ads_openAd", [&] { Record("Vexo_Ads_openAd", adPositionName); });
}

VEXO_API void Vexo_Ads_openAd_with_key(const char* adPositionName,
                                       Vexo_OpenAdResultCallback openResultCallback,
                                       Vexo_OnAdCloseCallback onAdCloseCallback, int32_t key) {
    Guarded("Vexo_Ads_openAd_with_key", [&] {
        Record("Vexo_Ads_openAd_with_key", adPositionName, openResultCallback ? "result" : nullptr,
               onAdCloseCallback ? "close" : nullptr, key);
        {
            // Stored before the answer is queued, because the library thread looks the callbacks
            // up by key. Opening a key again replaces its earlier pair. The block releases the
            // mutex before any work is posted.
            std::lock_guard lock(Ads().mutex);
            Ads().lastThunks = {openResultCallback, onAdCloseCallback};
            Ads().keyed[key] = Ads().lastThunks;
        }
        if (!Runtime::Get().automaticAnswers.load()) return;
        // The network would answer later, from its own thread; here the answer is always no.
        Runtime::Get().PostWork([key] { Ads().ReportResult(key, 0); });
    });
}

VEXO_API void Vexo_Ads_closeAd(const char* adPositionName) {
    Guarded("Vexo_Ads_closeAd", [&] { Record("Vexo_Ads_closeAd", adPositionName); });
}

VEXO_API void Vexo_Ads_closeAllBannerAd(void) {
    Guarded("Vexo_Ads_closeAllBannerAd", [] { Record("Vexo_Ads_closeAllBannerAd"); });
}

// Only records the request: `loaded` is untouched, so the count below does not rise because of it.
VEXO_API void Vexo_Ads_loadNativeAdData(const char* adPositionName, int32_t count) {
    Guarded("Vexo_Ads_loadNativeAdData",
            [&] { Record("Vexo_Ads_loadNativeAdData", adPositionName, count); });
}

VEXO_API int32_t Vexo_Ads_getLoadedNativeAdDataCount(const char* adPositionName) {
    return Guarded("Vexo_Ads_getLoadedNativeAdDataCount", 0, [&] {
        Record("Vexo_Ads_getLoadedNativeAdDataCount", adPositionName);
        std::lock_guard lock(Ads().mutex);
        auto it = Ads().loaded.find(Str(adPositionName));
        return it == Ads().loaded.end() ? 0 : static_cast<int32_t>(it->second.size());
    });
}

// Moves the front advert of the placement from `loaded` to `fetched` and returns its id, or -1
// when none is left. With two loaded, the first call lowers the loaded count to 1. The id then
// serves value lookups until it is destroyed or the state is reset.
VEXO_API int32_t Vexo_Ads_fetchNativeAdData(const char* adPositionName) {
    return Guarded("Vexo_Ads_fetchNativeAdData", -1, [&] {
        Record("Vexo_Ads_fetchNativeAdData", adPositionName);
        std::lock_guard lock(Ads().mutex);
        auto it = Ads().loaded.find(Str(adPositionName));
        if (it == Ads().loaded.end() || it->second.empty()) return -1;
        vexo_impl::NativeAd ad = std::move(it->second.front());
        it->second.pop_front();
        const int32_t id = ad.id;
        Ads().fetched[id] = std::move(ad);
        return id;
    });
}

VEXO_API void Vexo_Ads_getNativeAdDataValue(int32_t nativeAdDataId, const char* key,
                                            char* paramBuffer, int32_t paramBufferSize) {
    Guarded("Vexo_Ads_getNativeAdDataValue", [&] {
        Record("Vexo_Ads_getNativeAdDataValue", nativeAdDataId, key, paramBufferSize);
        // Stays empty for an unknown id or key, so the caller cannot tell those from a value that
        // is itself empty. It is copied under the lock, and the caller's buffer is written after
        // the lock is released.
        std::string value;
        {
            std::lock_guard lock(Ads().mutex);
            auto ad = Ads().fetched.find(nativeAdDataId);
            if (ad != Ads().fetched.end()) {
                auto v = ad->second.values.find(Str(key));
                if (v != ad->second.values.end()) value = v->second;
            }
        }
        vexo_impl::CopyOut(value, paramBuffer, paramBufferSize);
    });
}

VEXO_API void Vexo_Ads_nativeAdDataOnExposured(int32_t nativeAdDataId, const char* from) {
    Guarded("Vexo_Ads_nativeAdDataOnExposured",
            [&] { Record("Vexo_Ads_nativeAdDataOnExposured", nativeAdDataId, from); });
}

VEXO_API void Vexo_Ads_nativeAdDataOnClicked(int32_t nativeAdDataId, const char* from) {
    Guarded("Vexo_Ads_nativeAdDataOnClicked",
            [&] { Record("Vexo_Ads_nativeAdDataOnClicked", nativeAdDataId, from); });
}

// Drops only a fetched advert; those still waiting in `loaded` are unaffected. An unknown or
// already destroyed id erases nothing.
VEXO_API void Vexo_Ads_destroyNativeAdData(int32_t nativeAdDataId) {
    Guarded("Vexo_Ads_destroyNativeAdData", [&] {
        Record("Vexo_Ads_destroyNativeAdData", nativeAdDataId);
        std::lock_guard lock(Ads().mutex);
        Ads().fetched.erase(nativeAdDataId);
    });
}

}  // extern "C"
