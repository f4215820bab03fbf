// A replay (--replay) as the game reads it: the text parsed into events by frame. Every event
// must be one the game can take (finite coordinates) and must write back (--record's format) and
// read again to the same event.
#include <cmath>

#include "engine/core/InputScript.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto script = engine::InputScript::Parse(fuzz::Text(data, size));
    if (!script) return 0;
    std::string text;
    std::size_t count = 0;
    for (const auto& [frame, events] : script->Events()) {
        for (const engine::InputEvent& e : events) {
            if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y))
                fuzz::Fail("an event nowhere on the screen");
            const std::string line = engine::InputScript::FormatLine(frame, e);
            if (line.empty()) fuzz::Fail("a parsed event cannot be written");
            text += line + "\n";
            ++count;
        }
    }
    auto again = engine::InputScript::Parse(text);
    if (!again) fuzz::Fail("a written replay does not read back");
    std::size_t againCount = 0;
    for (const auto& [frame, events] : again->Events()) {
        const auto& before = script->EventsAt(frame);
        if (before.size() != events.size()) fuzz::Fail("frames changed on a round trip");
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i].type != before[i].type || events[i].key != before[i].key ||
                events[i].position != before[i].position)
                fuzz::Fail("an event changed on a round trip");
        }
        againCount += events.size();
    }
    if (againCount != count) fuzz::Fail("events lost on a round trip");
    return 0;
}
