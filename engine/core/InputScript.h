// Recorded input, one event a line: "F down X Y", "F move X Y", "F up X Y", "F key escape" (a
// tap: the key goes down and up in frame F), "F keydown left", "F keyup left" (a key held from
// one frame to another; "shift+tab" for a key with Shift held), where F is the frame number and
// X, Y are screen pixels from the bottom-left corner, y up. Keys: escape, left, right, up, down,
// space, return, tab, a, d, w, s. '#' starts a comment. Used by --replay and --record.
//
// Two lines hold what makes a run played in a window repeatable: "F dt MICROSECONDS", the length
// of frame F and of every later frame up to the next such line (a window's frames are as long as
// the display makes them; without any such line every frame is 1/60 s), and "F size W H", the
// window's size from frame F on (540 x 960 until the first such line).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

class InputScript {
public:
    // Nothing (and `error` names the bad line) when the text does not parse.
    static std::optional<InputScript> Parse(std::string_view text, std::string* error = nullptr);

    const std::vector<InputEvent>& EventsAt(int frame) const;
    // Every event, by frame.
    const std::map<int, std::vector<InputEvent>>& Events() const { return m_events; }
    int LastFrame() const;
    // The length of frame `frame` in seconds: the last "dt" line at or before it, else 1/60 s.
    // Nothing when the script has no such line at all.
    std::optional<double> DeltaAt(int frame) const;
    // The window's size at `frame` (its last "size" line at or before it); nothing before any.
    std::optional<std::pair<int, int>> SizeAt(int frame) const;
    bool HasDeltas() const { return !m_deltas.empty(); }
    bool Empty() const { return m_events.empty(); }

    // One line of the format for an event of frame `frame`; empty for events it cannot hold.
    static std::string FormatLine(int frame, const InputEvent& event);
    // The names of the keys the format knows, in the order of KeyCode.
    static std::vector<std::string_view> KeyNames();
    static std::string FormatDelta(int frame, long long microseconds);
    static std::string FormatSize(int frame, int width, int height);
    // The longest frame and the largest window a script may hold.
    static constexpr long long kMaxDeltaMicroseconds = 1'000'000;
    static constexpr int kMaxSize = 100'000;

private:
    std::map<int, std::vector<InputEvent>> m_events;
    std::map<int, long long> m_deltas;  // microseconds, from the frame on
    std::map<int, std::pair<int, int>> m_sizes;
};

}  // namespace engine
