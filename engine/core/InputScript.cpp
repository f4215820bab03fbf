#include "engine/core/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace engine {
namespace {

std::optional<KeyCode> KeyFromName(std::string_view name) {
    if (name == "escape") return KeyCode::Escape;
    if (name == "left") return KeyCode::Left;
    if (name == "right") return KeyCode::Right;
    if (name == "up") return KeyCode::Up;
    if (name == "down") return KeyCode::Down;
    if (name == "space") return KeyCode::Space;
    if (name == "return") return KeyCode::Return;
    return std::nullopt;
}

const char* KeyName(KeyCode key) {
    switch (key) {
        case KeyCode::Escape:
            return "escape";
        case KeyCode::Left:
            return "left";
        case KeyCode::Right:
            return "right";
        case KeyCode::Up:
            return "up";
        case KeyCode::Down:
            return "down";
        case KeyCode::Space:
            return "space";
        case KeyCode::Return:
            return "return";
        case KeyCode::None:
            break;
    }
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

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
    InputScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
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
        if (verb == "key") {
            std::string name;
            if (!(words >> name)) return fail("missing key name");
            auto key = KeyFromName(name);
            if (!key) return fail("unknown key '" + name + "'");
            e.type = InputEvent::Type::Key;
            e.key = *key;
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

const std::vector<InputEvent>& InputScript::EventsAt(int frame) const {
    static const std::vector<InputEvent> kNone;
    auto it = m_events.find(frame);
    return it == m_events.end() ? kNone : it->second;
}

int InputScript::LastFrame() const {
    return m_events.empty() ? -1 : m_events.rbegin()->first;
}

// Nine significant digits read back to the same float, so a replay moves exactly as recorded.
std::string InputScript::FormatLine(int frame, const InputEvent& e) {
    using T = InputEvent::Type;
    char buf[96];
    switch (e.type) {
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
            if (const char* name = KeyName(e.key)) {
                std::snprintf(buf, sizeof buf, "%d key %s", frame, name);
                return buf;
            }
            return {};
    }
    return {};
}

}  // namespace engine
