// What the advert entry points keep between calls: readiness answers, the callbacks of each
// keyed open, and native adverts loaded and handed out.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "vexo/vexo.h"

namespace vexo_impl {

struct NativeAd {
    int32_t id = 0;
    std::map<std::string, std::string> values;
};

struct AdsState {
    struct Thunks {
        Vexo_OpenAdResultCallback result = nullptr;
        Vexo_OnAdCloseCallback close = nullptr;
    };

    std::mutex mutex;
    std::map<std::string, bool> ready;  // by placement, or placement and type
    std::map<int32_t, Thunks> keyed;
    Thunks lastThunks;  // answers for a key never opened go to the latest callbacks
    std::map<std::string, std::deque<NativeAd>> loaded;
    std::map<int32_t, NativeAd> fetched;
    int32_t nextNativeId = 0;

    static std::string ReadyKey(const std::string& name, const char* type);
    void Reset();
    // Queue the answer for the application thread (called on the library thread).
    void ReportResult(int32_t key, int32_t isSuccess);
    void ReportClose(int32_t key, int32_t isReward);
    Thunks ThunksFor(int32_t key);
};

AdsState& Ads();

}  // namespace vexo_impl
