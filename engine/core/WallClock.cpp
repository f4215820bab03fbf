#include "engine/core/WallClock.h"

#include <cstdio>

namespace engine {
namespace {
std::chrono::system_clock::duration g_offset{0};
std::optional<WallClock::TimePoint> g_frozen;
}  // namespace

WallClock::TimePoint WallClock::Now() {
    return (g_frozen ? *g_frozen : std::chrono::system_clock::now()) + g_offset;
}

void WallClock::Freeze(std::optional<TimePoint> t) {
    g_frozen = t;
}

void WallClock::SetOffset(std::chrono::system_clock::duration offset) {
    g_offset = offset;
}

std::chrono::system_clock::duration WallClock::Offset() {
    return g_offset;
}

std::string WallClock::FormatLocal(TimePoint t) {
    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&secs, &local);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return buf;
}

std::optional<WallClock::TimePoint> WallClock::ParseLocal(std::string_view text) {
    int mon = 0, day = 0, year = 0, hour = 0, min = 0, sec = 0;
    char tail = 0;
    const std::string s(text);
    if (std::sscanf(s.c_str(), "%d/%d/%d %d:%d:%d%c", &mon, &day, &year, &hour, &min, &sec,
                    &tail) != 6)
        return std::nullopt;
    if (mon < 1 || mon > 12 || day < 1 || day > 31 || year < 1 || hour < 0 || hour > 23 ||
        min < 0 || min > 59 || sec < 0 || sec > 60)
        return std::nullopt;
    std::tm local{};
    local.tm_mon = mon - 1;
    local.tm_mday = day;
    local.tm_year = year - 1900;
    local.tm_hour = hour;
    local.tm_min = min;
    local.tm_sec = sec;
    local.tm_isdst = -1;
    const std::time_t secs = std::mktime(&local);
    if (secs == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(secs);
}

}  // namespace engine
