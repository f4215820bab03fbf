#include "engine/core/WallClock.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {
std::chrono::system_clock::duration g_offset{0};
std::optional<WallClock::TimePoint> g_frozen;

// Reads 1 to 4 digits from the front of `text` and then `end` (or the end of the text when `end`
// is '\0'), taking both off.
bool ReadField(std::string_view& text, int& out, char end) {
    std::size_t digits = 0;
    out = 0;
    while (digits < text.size() && digits < 5 && text[digits] >= '0' && text[digits] <= '9')
        out = out * 10 + (text[digits++] - '0');
    if (digits == 0 || digits > 4) return false;
    text.remove_prefix(digits);
    if (end == '\0') return text.empty();
    if (text.empty() || text.front() != end) return false;
    text.remove_prefix(1);
    return true;
}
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
    // "M/D/Y h:m:s", the form FormatLocal writes (one or more digits a field). The text comes
    // from a stored file, so every field is read with its range checked before it is used.
    int mon = 0, day = 0, year = 0, hour = 0, min = 0, sec = 0;
    if (!ReadField(text, mon, '/') || !ReadField(text, day, '/') || !ReadField(text, year, ' ') ||
        !ReadField(text, hour, ':') || !ReadField(text, min, ':') || !ReadField(text, sec, '\0'))
        return std::nullopt;
    // Time points count nanoseconds from 1970 in 64 bits, which reach from 1677 to 2262; a year
    // outside this range would overflow them.
    if (mon < 1 || mon > 12 || day < 1 || day > 31 || year < 1900 || year > 2200 || hour > 23 ||
        min > 59 || sec > 60)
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
