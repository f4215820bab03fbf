// The local date and time of the device. Tests shift it to act out a clock that is set back or
// a cooldown that has run out.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // Shifts what Now() returns (the engine resets it to zero when it starts).
    static void SetOffset(std::chrono::system_clock::duration offset);
    static std::chrono::system_clock::duration Offset();
    // Stops the clock at `t` (nothing: runs again). The engine starts it running.
    static void Freeze(std::optional<TimePoint> t);

    // Local date and time as text, "MM/dd/yyyy HH:mm:ss" (the invariant general form), and back.
    static std::string FormatLocal(TimePoint t);
    static std::optional<TimePoint> ParseLocal(std::string_view text);
};

}  // namespace engine
