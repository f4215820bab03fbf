// Recorded input, one event a line: "F down X Y", "F move X Y", "F up X Y", "F key escape" (a
// tap: the key goes down and up in frame F), "F keydown left", "F keyup left" (a key held from
// one frame to another; "shift+tab" for a key with Shift held), where F is the frame number and
// X, Y are screen pixels from the bottom-left corner, y up. Keys: escape, left, right, up, down,
// space, return, tab, a, d, w, s. '#' starts a comment. Used by --replay and --record.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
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
    bool Empty() const { return m_events.empty(); }

    // One line of the format for an event of frame `frame`; empty for events it cannot hold.
    static std::string FormatLine(int frame, const InputEvent& event);
    // The names of the keys the format knows, in the order of KeyCode.
    static std::vector<std::string_view> KeyNames();

private:
    std::map<int, std::vector<InputEvent>> m_events;
};

}  // namespace engine
