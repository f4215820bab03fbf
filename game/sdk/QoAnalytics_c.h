// The native library's analytics entry points.
#pragma once

#include <cstdint>

#include "game/sdk/CMap_c.h"
#include "game/sdk/EntryPoint.h"

namespace vexo {

// Declares the library's analytics functions as typed entry points, each pairing a signature with
// the function's name. None returns a value, so callers get no success answer from the signature.
// Where QoAnalytics overloads an operation, each form has a numbered name here, for example event
// to event4. Only the last two event forms take a map, whose handle comes from CMap_c.
class QoAnalytics_c {
public:
    using CMap = CMap_c::CMap;

    static inline constinit EntryPoint<void(const char* uid)> Vexo_Analytics_profileSignIn{
        "Vexo_Analytics_profileSignIn"};
    static inline constinit EntryPoint<void(const char* provider, const char* uid)>
        Vexo_Analytics_profileSignIn2{"Vexo_Analytics_profileSignIn2"};
    static inline constinit EntryPoint<void()> Vexo_Analytics_profileSignOff{
        "Vexo_Analytics_profileSignOff"};
    static inline constinit EntryPoint<void(int32_t level)> Vexo_Analytics_setPlayerLevel{
        "Vexo_Analytics_setPlayerLevel"};
    // Money is an integer but coin is a double, so fractional coin amounts pass through unrounded.
    static inline constinit EntryPoint<void(int32_t money, double coin, const char* payType)>
        Vexo_Analytics_pay{"Vexo_Analytics_pay"};
    static inline constinit EntryPoint<void(int32_t money, const char* item, int32_t number,
                                            double price, const char* payType)>
        Vexo_Analytics_pay2{"Vexo_Analytics_pay2"};
    static inline constinit EntryPoint<void(const char* item, int32_t number, double price)>
        Vexo_Analytics_buy{"Vexo_Analytics_buy"};
    // Same signature as the buy entry, so the compiler cannot catch a mix-up; the name string
    // alone tells them apart.
    static inline constinit EntryPoint<void(const char* item, int32_t number, double price)>
        Vexo_Analytics_use{"Vexo_Analytics_use"};
    static inline constinit EntryPoint<void(double coin, int32_t trigger)> Vexo_Analytics_bonus{
        "Vexo_Analytics_bonus"};
    static inline constinit EntryPoint<void(const char* item, int32_t number, double price,
                                            int32_t trigger)>
        Vexo_Analytics_bonus2{"Vexo_Analytics_bonus2"};
    static inline constinit EntryPoint<void(const char* level)> Vexo_Analytics_startLevel{
        "Vexo_Analytics_startLevel"};
    // The score is text here as well, so a numeric score has to be formatted by the caller.
    static inline constinit EntryPoint<void(const char* level, const char* score)>
        Vexo_Analytics_finishLevel{"Vexo_Analytics_finishLevel"};
    static inline constinit EntryPoint<void(const char* level, const char* score)>
        Vexo_Analytics_failLevel{"Vexo_Analytics_failLevel"};
    static inline constinit EntryPoint<void(const char* eventId)> Vexo_Analytics_event{
        "Vexo_Analytics_event"};
    static inline constinit EntryPoint<void(const char* eventId, const char* label)>
        Vexo_Analytics_event2{"Vexo_Analytics_event2"};
    // QoAnalytics frees the map as soon as the event function returns, so the handle is good only
    // for the duration of the call.
    static inline constinit EntryPoint<void(const char* eventId, CMap cmap)> Vexo_Analytics_event3{
        "Vexo_Analytics_event3"};
    // Reached through eventValue rather than an eventNum overload; the duration is handed over
    // unchanged, under the same rule for the map.
    static inline constinit EntryPoint<void(const char* eventId, CMap cmap, int32_t duration)>
        Vexo_Analytics_event4{"Vexo_Analytics_event4"};
};

}  // namespace vexo
