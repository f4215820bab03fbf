// Analytics on the desktop: every event is kept in a local log, written on the library thread;
// nothing is ever sent over a network.
#include "LocalFiles.h"
#include "Runtime.h"
#include "StringMaps.h"

using vexo_impl::Arg;
using vexo_impl::Guarded;

namespace {

// Turns each analytics call into one tab-separated line whose first field is the entry point's
// name. The exported functions go through Track, or through TrackWithMap when attributes come in a
// string map; both build the line on the calling thread and hand it to Keep. Keep adds it to the
// journal when that is on, then posts the timestamped form to the library thread. For example, buy
// with "sword", 2 and 1.5 gives the fields Vexo_Analytics_buy, sword, 2 and 1.5.
template <class... Args>
std::string Line(const char* name, const Args&... args) {
    std::string line = name;
    ((line += '\t', line += Arg(args)), ...);
    return line;
}

void Keep(std::string line) {
    // The journal gets the line without its time, and gets it before this call returns.
    if (vexo_impl::Journal::Enabled()) vexo_impl::Journal::Add(line);
    // The time is taken here, not in the posted task, so an entry tells when the event happened
    // even if the queue is slow.
    std::string entry = vexo_impl::UtcTimestamp() + '\t' + line;
    vexo_impl::Runtime::Get().PostWork(
        [entry = std::move(entry)] { vexo_impl::AppendLocalLog("analytics.log", entry); });
}

template <class... Args>
void Track(const char* name, const Args&... args) {
    Guarded(name, [&] { Keep(Line(name, args...)); });
}

// The attributes are copied now: the caller frees its map as soon as the call returns.
void TrackWithMap(const char* name, const char* eventId, void* cmap, const int32_t* duration) {
    Guarded(name, [&] {
        std::string line = Line(name, eventId);
        line += '\t' + vexo_impl::MapArg(cmap);
        // The duration is a pointer so that event3, which has none, differs from event4 with a
        // duration of 0: the first adds no field, the second adds "0".
        if (duration) line += '\t' + Arg(*duration);
        // A handle that is not live adds no pairs, but the event is still kept, with "map#?" in
        // the map's field. With a live map, event4 might end in the fields map#1, 5 and mode=hard.
        if (auto map = vexo_impl::CopyMap(cmap)) {
            for (const auto& [k, v] : map->entries)
                line += '\t' + Arg(k.c_str()) + '=' + Arg(v.c_str());
        }
        Keep(std::move(line));
    });
}

}  // namespace

extern "C" {

VEXO_API void Vexo_Analytics_profileSignIn(const char* uid) {
    Track("Vexo_Analytics_profileSignIn", uid);
}
VEXO_API void Vexo_Analytics_profileSignIn2(const char* provider, const char* uid) {
    Track("Vexo_Analytics_profileSignIn2", provider, uid);
}
VEXO_API void Vexo_Analytics_profileSignOff(void) {
    Track("Vexo_Analytics_profileSignOff");
}
VEXO_API void Vexo_Analytics_setPlayerLevel(int32_t level) {
    Track("Vexo_Analytics_setPlayerLevel", level);
}
VEXO_API void Vexo_Analytics_pay(int32_t money, double coin, const char* payType) {
    Track("Vexo_Analytics_pay", money, coin, payType);
}
VEXO_API void Vexo_Analytics_pay2(int32_t money, const char* item, int32_t number, double price,
                                  const char* payType) {
    Track("Vexo_Analytics_pay2", money, item, number, price, payType);
}
VEXO_API void Vexo_Analytics_buy(const char* item, int32_t number, double price) {
    Track("Vexo_Analytics_buy", item, number, price);
}
VEXO_API void Vexo_Analytics_use(const char* item, int32_t number, double price) {
    Track("Vexo_Analytics_use", item, number, price);
}
VEXO_API void Vexo_Analytics_bonus(double coin, int32_t trigger) {
    Track("Vexo_Analytics_bonus", coin, trigger);
}
VEXO_API void Vexo_Analytics_bonus2(const char* item, int32_t number, double price,
                                    int32_t trigger) {
    Track("Vexo_Analytics_bonus2", item, number, price, trigger);
}
VEXO_API void Vexo_Analytics_startLevel(const char* level) {
    Track("Vexo_Analytics_startLevel", level);
}
VEXO_API void Vexo_Analytics_finishLevel(const char* level, const char* score) {
    Track("Vexo_Analytics_finishLevel", level, score);
}
VEXO_API void Vexo_Analytics_failLevel(const char* level, const char* score) {
    Track("Vexo_Analytics_failLevel", level, score);
}
VEXO_API void Vexo_Analytics_event(const char* eventId) {
    Track("Vexo_Analytics_event", eventId);
}
VEXO_API void Vexo_Analytics_event2(const char* eventId, const char* label) {
    Track("Vexo_Analytics_event2", eventId, label);
}
VEXO_API void Vexo_Analytics_event3(const char* eventId, void* cmap) {
    TrackWithMap("Vexo_Analytics_event3", eventId, cmap, nullptr);
}
VEXO_API void Vexo_Analytics_event4(const char* eventId, void* cmap, int32_t duration) {
    TrackWithMap("Vexo_Analytics_event4", eventId, cmap, &duration);
}

}  // extern "C"
