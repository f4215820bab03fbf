/*
 * Turns the text of a recording into events, frame lengths and window sizes keyed by frame number,
 * and turns single events back into lines of the same text. Parse fills three ordered maps, so
 * lines may come in any frame order, and it gives up at the first bad line instead of returning
 * half a script. Events are looked up for exactly one frame, while a length or size holds until
 * the next entry. One key table serves both directions, so a key name that can be written can also
 * be read.
 */
#include "engine/core/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>

namespace engine {
namespace {

struct KeyName {
    KeyCode key;
    const char* name;
};
// Kept in the order of KeyCode, which KeyNames promises its callers. KeyCode::None has no entry,
// so it can be neither parsed nor written.
constexpr KeyName kKeyNames[] = {
    {KeyCode::Escape, "escape"}, {KeyCode::Left, "left"}, {KeyCode::Right, "right"},
    {KeyCode::Up, "up"},         {KeyCode::Down, "down"}, {KeyCode::Space, "space"},
    {KeyCode::Return, "return"}, {KeyCode::Tab, "tab"},   {KeyCode::A, "a"},
    {KeyCode::D, "d"},           {KeyCode::W, "w"},       {KeyCode::S, "s"},
};

// "tab", or "shift+tab" for the key with Shift held.
std::optional<InputEvent> KeyFromName(std::string_view name) {
    InputEvent e;
    e.type = InputEvent::Type::Key;
    // One prefix is removed at most: "shift+tab" leaves "tab", while "shift+" alone leaves an
    // empty name that matches no key and is refused.
    if (name.starts_with("shift+")) {
        e.shift = true;
        name.remove_prefix(6);
    }
    for (const KeyName& k : kKeyNames) {
        if (name == k.name) {
            e.key = k.key;
            return e;
        }
    }
    return std::nullopt;
}

const char* NameOf(KeyCode key) {
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return k.name;
    return nullptr;
}

// Far beyond any screen, and small enough that every pixel number derived from it stays exact
// enough and inside an int.
constexpr float kMaxCoordinate = 1e6f;

// A screen coordinate: a finite number within kMaxCoordinate. from_chars also reads "nan" and
// "inf", which would put the pointer (and what it drags) nowhere.
bool ParseCoordinate(const std::string& s, float& out) {
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && std::isfinite(out) && std::fabs(out) <= kMaxCoordinate;
}

// Accepts a number only if it uses up the whole string, so "12px" fails because the parse stops at
// "p". Both limits are inclusive.
bool ParseWhole(const std::string& s, long long lo, long long hi, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}

// The last entry of `map` at or before `frame`.
template <class T>
const T* LastUpTo(const std::map<int, T>& map, int frame) {
    // upper_bound finds the first entry after `frame`, so the one before it is in force. With
    // entries at 0 and 10, frame 9 gets entry 0 and frame 10 gets entry 10; a frame before the
    // first entry gets null.
    auto it = map.upper_bound(frame);
    if (it == map.begin()) return nullptr;
    return &std::prev(it)->second;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
    InputScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    // Reads lineNo by reference, so the message names the line being parsed, counted from 1 with
    // blank and comment lines included.
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // A comment may follow an event on its line. A line that is all comment, such as the
        // recorder's header, becomes empty and is skipped below.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        // Splitting on whitespace also swallows the carriage return of a Windows line ending.
        std::istringstream words(line);
        std::string frameText, verb;
        if (!(words >> frameText)) continue;
        int frame = 0;
        {
            auto [p, ec] =
                std::from_chars(frameText.data(), frameText.data() + frameText.size(), frame);
            if (ec != std::errc() || p != frameText.data() + frameText.size() || frame < 0)
                return fail("bad frame number '" + frameText + "'");
        }
        if (!(words >> verb)) return fail("missing event after the frame number");
        InputEvent e;
        if (verb == "dt" || verb == "size") {
            std::string a, b, rest;
            long long first = 0, second = 0;
            if (verb == "dt") {
                if (!(words >> a) || !ParseWhole(a, 0, kMaxDeltaMicroseconds, first))
                    return fail("dt needs the frame's length in microseconds (0 to 1000000)");
                // A later line for the same frame replaces the earlier one, whereas events of one
                // frame add up in the order of their lines.
                script.m_deltas[frame] = first;
            } else {
                if (!(words >> a >> b) || !ParseWhole(a, 1, kMaxSize, first) ||
                    !ParseWhole(b, 1, kMaxSize, second))
                    return fail("size needs a width and a height in pixels (1 to 100000)");
                script.m_sizes[frame] = {static_cast<int>(first), static_cast<int>(second)};
            }
            if (words >> rest) return fail("unexpected text '" + rest + "'");
            continue;
        }
        if (verb == "key" || verb == "keydown" || verb == "keyup") {
            // "key" is a tap: down and up in the same frame.
            std::string name;
            if (!(words >> name)) return fail("missing key name");
            auto key = KeyFromName(name);
            if (!key) return fail("unknown key '" + name + "'");
            e = *key;
            if (verb == "keyup") e.type = InputEvent::Type::KeyUp;
            std::string rest;
            if (words >> rest) return fail("unexpected text '" + rest + "'");
            script.m_events[frame].push_back(e);
            // The release is queued after the press, and copies its key and Shift flag.
            if (verb == "key") {
                e.type = InputEvent::Type::KeyUp;
                script.m_events[frame].push_back(e);
            }
            continue;
        } else {
            if (verb == "down") {
                e.type = InputEvent::Type::PointerDown;
            } else if (verb == "move") {
                e.type = InputEvent::Type::PointerMove;
            } else if (verb == "up") {
                e.type = InputEvent::Type::PointerUp;
            } else {
                return fail("unknown event '" + verb + "'");
            }
            std::string xs, ys;
            if (!(words >> xs >> ys)) return fail("missing coordinates");
            if (!ParseCoordinate(xs, e.position.x) || !ParseCoordinate(ys, e.position.y))
                return fail("bad coordinates '" + xs + " " + ys +
                            "' (finite pixels, at most a million either way)");
        }
        std::string rest;
        if (words >> rest) return fail("unexpected text '" + rest + "'");
        script.m_events[frame].push_back(e);
    }
    return script;
}

std::vector<std::string_view> InputScript::KeyNames() {
    std::vector<std::string_view> names;
    for (const KeyName& k : kKeyNames)
        names.emplace_back(k.name);
    return names;
}

const std::vector<InputEvent>& InputScript::EventsAt(int frame) const {
    // Static, so that the reference returned for a frame without events stays valid.
    static const std::vector<InputEvent> kNone;
    auto it = m_events.find(frame);
    return it == m_events.end() ? kNone : it->second;
}

int InputScript::LastFrame() const {
    // The map is sorted, so its last key is the highest frame. Frames that have only "dt" or
    // "size" lines do not count.
    return m_events.empty() ? -1 : m_events.rbegin()->first;
}

std::optional<double> InputScript::DeltaAt(int frame) const {
    if (m_deltas.empty()) return std::nullopt;
    const long long* us = LastUpTo(m_deltas, frame);
    // Frames before the first "dt" line get the default; an entry of 20000 gives 0.02 s.
    return us ? static_cast<double>(*us) / 1e6 : 1.0 / 60.0;
}

std::optional<std::pair<int, int>> InputScript::SizeAt(int frame) const {
    const std::pair<int, int>* size = LastUpTo(m_sizes, frame);
    if (!size) return std::nullopt;
    return *size;
}

// The value is written unchecked; Parse reads back only 0 to kMaxDeltaMicroseconds.
std::string InputScript::FormatDelta(int frame, long long microseconds) {
    return std::to_string(frame) + " dt " + std::to_string(microseconds);
}

std::string InputScript::FormatSize(int frame, int width, int height) {
    return std::to_string(frame) + " size " + std::to_string(width) + " " + std::to_string(height);
}

// Nine significant digits read back to the same float, so a replay moves exactly as recorded.
std::string InputScript::FormatLine(int frame, const InputEvent& e) {
    using T = InputEvent::Type;
    char buf[96];
    switch (e.type) {
        // Touches share the pointer's verbs and their finger id is not written, so they read back
        // as pointer events.
        case T::PointerDown:
        case T::TouchDown:
            std::snprintf(buf, sizeof buf, "%d down %.9g %.9g", frame, e.position.x, e.position.y);
            return buf;
        case T::PointerMove:
        case T::TouchMove:
            std::snprintf(buf, sizeof buf, "%d move %.9g %.9g", frame, e.position.x, e.position.y);
            return buf;
        case T::PointerUp:
        case T::TouchUp:
            std::snprintf(buf, sizeof buf, "%d up %.9g %.9g", frame, e.position.x, e.position.y);
            return buf;
        case T::Key:
        case T::KeyUp:
            // A tap is recorded as a "keydown" and a "keyup" line, never as "key". Shift is
            // written for the press only, so a release reads back without it.
            if (const char* name = NameOf(e.key)) {
                std::snprintf(buf, sizeof buf, "%d %s %s%s", frame,
                              e.type == T::Key ? "keydown" : "keyup",
                              e.type == T::Key && e.shift ? "shift+" : "", name);
                return buf;
            }
            return {};
        default:
            // Controllers are not recorded: a replay stands in for a keyboard and a pointer.
            return {};
    }
    return {};
}

}  // namespace engine
