// Usage statistics for the native library: the player's profile and level, money and item flows,
// level starts and ends, and free-form events. Each operation hands its arguments to one entry
// point; the library decides what it keeps (the desktop library keeps a local log only).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vexo {

class QoAnalytics {
public:
    // Attributes of an event; sent in key order.
    using Attributes = std::map<std::string, std::string>;

    static void profileSignIn(std::string_view uid);
    static void profileSignIn(std::string_view provider, std::string_view uid);
    static void profileSignOff();
    static void setPlayerLevel(int32_t level);
    static void pay(int32_t money, double coin, std::string_view payType);
    static void pay(int32_t money, std::string_view item, int32_t number, double price,
                    std::string_view payType);
    static void buy(std::string_view item, int32_t number, double price);
    static void use(std::string_view item, int32_t number, double price);
    static void bonus(double coin, int32_t trigger);
    static void bonus(std::string_view item, int32_t number, double price, int32_t trigger);
    static void startLevel(std::string_view level);
    static void finishLevel(std::string_view level, std::string_view score);
    static void failLevel(std::string_view level, std::string_view score);
    static void eventNum(std::string_view eventId);
    static void eventNum(std::string_view eventId, std::string_view label);
    static void eventNum(std::string_view eventId, const Attributes& attributes);
    static void eventValue(std::string_view eventId, const Attributes& attributes,
                           int32_t duration);
};

}  // namespace vexo
