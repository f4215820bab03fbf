// The loader's entry points and the string maps that carry attributes into the library.
#include <memory>
#include <mutex>
#include <set>

#include "LocalFiles.h"
#include "Runtime.h"
#include "StringMaps.h"

using vexo_impl::Guarded;
using vexo_impl::Record;
using vexo_impl::Runtime;

namespace vexo_impl {
namespace {

// Keeps a registry of the string maps handed to the application as bare pointers, and passes the
// loader's calls on to Runtime. Making a map enters its pointer in the live set, cleanup takes it
// out, and the functions that take a handle look it up there before they read or change the map.
// One mutex guards the set, the serial counter and the content of the maps. MapArg and CopyMap
// take that mutex themselves, so they must be called without it.
struct MapRegistry {
    std::mutex mutex;
    std::set<StringMap*> live;
    int32_t nextSerial = 1;
};

MapRegistry& Maps() {
    static MapRegistry registry;
    return registry;
}

}  // namespace

std::optional<StringMap> CopyMap(void* handle) {
    MapRegistry& r = Maps();
    std::lock_guard lock(r.mutex);
    auto* map = static_cast<StringMap*>(handle);
    // The handle is only compared as a pointer until it is found, so a null or stale one is never
    // read through.
    if (!r.live.count(map)) return std::nullopt;
    // The copy is made under the lock, so a cleanup on another thread cannot free the map halfway.
    return *map;
}

std::string MapArg(void* handle) {
    MapRegistry& r = Maps();
    std::lock_guard lock(r.mutex);
    auto* map = static_cast<StringMap*>(handle);
    if (!r.live.count(map)) return "map#?";
    // The serial gives journals a name that does not depend on memory addresses: the first map is
    // map#1 in every run.
    return "map#" + std::to_string(map->serial);
}

int32_t LiveMapCount() {
    MapRegistry& r = Maps();
    std::lock_guard lock(r.mutex);
    return static_cast<int32_t>(r.live.size());
}

}  // namespace vexo_impl

extern "C" {

VEXO_API void Vexo_SdkLoader_init(void) {
    Guarded("Vexo_SdkLoader_init", [] {
        Record("Vexo_SdkLoader_init");
        // The session's first line in the local log, written by the library thread (which this
        // starts, so the application's first callbacks do not wait for a thread to come up).
        std::string line = vexo_impl::UtcTimestamp() + "\tInfo\tvexo started (desktop edition)";
        Runtime::Get().PostWork(
            [line = std::move(line)] { vexo_impl::AppendLocalLog("log.txt", line); });
    });
}

VEXO_API void Vexo_SdkLoader_setRequestAppThreadFunc(Vexo_RequestAppThreadFunc func) {
    Guarded("Vexo_SdkLoader_setRequestAppThreadFunc", [&] {
        // A null function is accepted; application work then waits in its queue until a function
        // is set or the application dispatches by itself.
        Record("Vexo_SdkLoader_setRequestAppThreadFunc", func ? "func" : nullptr);
        Runtime::Get().SetRequestFunc(func);
    });
}

VEXO_API void Vexo_SdkLoader_dispatchAppThread(void) {
    Guarded("Vexo_SdkLoader_dispatchAppThread", [] { Runtime::Get().DispatchApp(); });
}

VEXO_API void* vexo_cmap_init_str_str(void) {
    return Guarded("vexo_cmap_init_str_str", static_cast<void*>(nullptr), [] {
        auto map = std::make_unique<vexo_impl::StringMap>();
        vexo_impl::MapRegistry& r = vexo_impl::Maps();
        std::lock_guard lock(r.mutex);
        // Serials are not reused, so a new map at a freed map's address still gets its own name.
        map->serial = r.nextSerial++;
        r.live.insert(map.get());
        if (vexo_impl::Journal::Enabled())
            vexo_impl::Journal::Add("vexo_cmap_init_str_str\tmap#" + std::to_string(map->serial));
        // From here the application owns the map through its handle, until vexo_cmap_cleanup takes
        // it back.
        return static_cast<void*>(map.release());
    });
}

VEXO_API void vexo_cmap_setValue_str_str(void* cmap, const char* key, const char* value) {
    Guarded("vexo_cmap_setValue_str_str", [&] {
        // Journaled before the lock below, because MapArg locks the same mutex. A call that is
        // refused further down is therefore in the journal too.
        if (vexo_impl::Journal::Enabled()) {
            vexo_impl::Journal::Add("vexo_cmap_setValue_str_str\t" + vexo_impl::MapArg(cmap) +
                                    "\t" + vexo_impl::Arg(key) + "\t" + vexo_impl::Arg(value));
        }
        vexo_impl::MapRegistry& r = vexo_impl::Maps();
        std::lock_guard lock(r.mutex);
        auto* map = static_cast<vexo_impl::StringMap*>(cmap);
        if (!r.live.count(map) || !key) {
            vexo_impl::ReportInternalError("vexo_cmap_setValue_str_str",
                                           key ? "not a live map" : "no key");
            return;
        }
        map->Set(key, vexo_impl::Str(value));
    });
}

VEXO_API void vexo_cmap_cleanup(void* cmap) {
    Guarded("vexo_cmap_cleanup", [&] {
        // The name must be taken before the handle leaves the live set; afterwards MapArg would
        // give "map#?".
        if (vexo_impl::Journal::Enabled())
            vexo_impl::Journal::Add("vexo_cmap_cleanup\t" + vexo_impl::MapArg(cmap));
        vexo_impl::MapRegistry& r = vexo_impl::Maps();
        // Declared outside the locked block, so the map and its strings are freed after the mutex
        // is released.
        std::unique_ptr<vexo_impl::StringMap> owned;
        {
            std::lock_guard lock(r.mutex);
            auto* map = static_cast<vexo_impl::StringMap*>(cmap);
            // A handle freed twice, or never made here, is refused instead of freed blindly.
            if (!r.live.erase(map)) {
                vexo_impl::ReportInternalError("vexo_cmap_cleanup", "not a live map");
                return;
            }
            owned.reset(map);
        }
    });
}

}  // extern "C"
