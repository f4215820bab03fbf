/*
 * Turns queued and passed-in events into one frame's input state, kept in a single record that the
 * static queries read. BeginFrame clears what lasted one frame, applies the events in order, then
 * derives the stick push from the resulting axes. Pointer and touch events drive the same primary
 * pointer, so code that reads the mouse works with a finger too. Keys and pad buttons are kept
 * both as presses of this frame and as held state, which lasts until a release, Suspend or Reset.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace engine {
namespace {

struct PadState {
    std::array<bool, kGamepadButtonCount> held{};
    std::array<float, kGamepadAxisCount> axes{};
};

struct InputState {
    bool held = false;
    bool down = false;
    bool up = false;
    Vector2 position{0.0f};
    std::vector<Touch> touches;
    std::vector<KeyCode> keysDown;
    std::vector<KeyCode> shiftedDown;
    std::vector<KeyCode> keysHeld;
    std::vector<KeyCode> keysUp;
    std::map<int, PadState> pads;
    std::vector<GamepadButton> padDown;
    // The side already reported as pressed; it outlives the frame, while stickPushed is set for
    // one frame at most.
    StickDirection stickHeld = StickDirection::None;
    StickDirection stickPushed = StickDirection::None;
    std::vector<InputEvent> queued;
    std::vector<InputEvent> frameEvents;
    bool multiTouch = true;
    // The finger that drives the pointer, or -1 when none does; any negative value reads as none.
    int primaryFinger = -1;
};

InputState g_input;

template <class T>
bool Contains(const std::vector<T>& v, T x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

std::size_t Index(GamepadButton b) {
    return static_cast<std::size_t>(b);
}

// A key tapped within one frame ends up in both keysDown and keysUp but not in keysHeld, so a
// short tap is still seen.
void ApplyKey(const InputEvent& e) {
    if (e.type == InputEvent::Type::Key) {
        g_input.keysDown.push_back(e.key);
        if (e.shift) g_input.shiftedDown.push_back(e.key);
        if (!Contains(g_input.keysHeld, e.key)) g_input.keysHeld.push_back(e.key);
    } else {
        std::erase(g_input.keysHeld, e.key);
        g_input.keysUp.push_back(e.key);
    }
}

void ApplyPad(const InputEvent& e) {
    using T = InputEvent::Type;
    // Handled before the lookup below, which would create the pad anew. Its held buttons and axes
    // go with it.
    if (e.type == T::PadRemoved) {
        g_input.pads.erase(e.device);
        return;
    }
    // The lookup adds an unknown pad at rest, which is all PadAdded needs; a pad whose first event
    // is a button or an axis is registered the same way.
    PadState& pad = g_input.pads[e.device];
    switch (e.type) {
        case T::PadButtonDown:
            // A second down without an up between is no new press. Held state is per pad, so the
            // same button on another pad does count.
            if (!pad.held[Index(e.button)]) g_input.padDown.push_back(e.button);
            pad.held[Index(e.button)] = true;
            break;
        case T::PadButtonUp:
            pad.held[Index(e.button)] = false;
            break;
        case T::PadAxis:
            pad.axes[static_cast<std::size_t>(e.axis)] = std::clamp(e.value, -1.0f, 1.0f);
            break;
        default:
            break;
    }
}

// Past half way a push counts; back under a third the stick is in the middle again.
constexpr float kStickPress = 0.5f;
constexpr float kStickRelease = 0.3f;

StickDirection SideOf(Vector2 v) {
    // A tie goes to the horizontal side: (0.7, 0.7) is Right.
    if (std::fabs(v.x) >= std::fabs(v.y))
        return v.x < 0 ? StickDirection::Left : StickDirection::Right;
    return v.y < 0 ? StickDirection::Down : StickDirection::Up;
}

// Sees the axes as the frame's last events left them, so a push out and back within one frame
// presses nothing.
void UpdateStick() {
    g_input.stickPushed = StickDirection::None;
    const Vector2 v{Input::GetGamepadAxis(GamepadAxis::LeftX),
                    Input::GetGamepadAxis(GamepadAxis::LeftY)};
    const float reach = std::max(std::fabs(v.x), std::fabs(v.y));
    // Between the two limits nothing changes, so a trembling stick presses once: 0.6 to the right
    // presses Right, 0.45 keeps it held, 0.55 presses nothing new, and 0.2 frees it for the next
    // press.
    if (reach < kStickRelease) {
        g_input.stickHeld = StickDirection::None;
    } else if (reach >= kStickPress && SideOf(v) != g_input.stickHeld) {
        g_input.stickHeld = SideOf(v);
        g_input.stickPushed = g_input.stickHeld;
    }
}

Touch* FindTouch(int fingerId) {
    for (auto& t : g_input.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::PointerDown:
            g_input.held = true;
            g_input.down = true;
            g_input.position = e.position;
            break;
        case T::PointerMove:
            g_input.position = e.position;
            break;
        case T::PointerUp:
            g_input.held = false;
            g_input.up = true;
            g_input.position = e.position;
            break;
        case T::TouchDown: {
            if (!g_input.multiTouch && !g_input.touches.empty()) break;
            if (FindTouch(e.fingerId)) break;
            g_input.touches.push_back(
                Touch{e.fingerId, e.position, Vector2(0.0f), TouchPhase::Began});
            // The first finger becomes the pointer. When it lifts, fingers already down do not
            // take over; the next new touch does.
            if (g_input.primaryFinger < 0) {
                g_input.primaryFinger = e.fingerId;
                g_input.held = true;
                g_input.down = true;
                g_input.position = e.position;
            }
            break;
        }
        case T::TouchMove: {
            Touch* t = FindTouch(e.fingerId);
            if (!t) break;
            // Adds up the moves of one frame, and must come before the position is overwritten:
            // from x 10 to 14 to 20 gives 4 + 6 = 10.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // A touch that began in this frame stays Began even if it has moved, so a reader
            // waiting for that phase does not miss it.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            if (e.fingerId == g_input.primaryFinger) g_input.position = e.position;
            break;
        }
        case T::TouchUp: {
            Touch* t = FindTouch(e.fingerId);
            if (!t) break;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // The touch stays in the list as Ended for the rest of the frame, so readers can see
            // where it let go.
            t->phase = TouchPhase::Ended;
            if (e.fingerId == g_input.primaryFinger) {
                g_input.primaryFinger = -1;
                g_input.held = false;
                g_input.up = true;
                g_input.position = e.position;
            }
            break;
        }
        case T::Key:
        case T::KeyUp:
            ApplyKey(e);
            break;
        case T::PadAdded:
        case T::PadRemoved:
        case T::PadButtonDown:
        case T::PadButtonUp:
        case T::PadAxis:
            ApplyPad(e);
            break;
    }
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && g_input.down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && g_input.held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && g_input.up;
}
Vector2 Input::MousePosition() {
    return g_input.position;
}

int Input::TouchCount() {
    return static_cast<int>(g_input.touches.size());
}

Touch Input::GetTouch(int index) {
    // An index out of range gives a default Touch, whose phase is Began; compare with TouchCount
    // to tell it from a real one.
    if (index < 0 || index >= TouchCount()) return Touch{};
    return g_input.touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
    // This is the live list, which the next BeginFrame changes; copy it to keep a frame's touches.
    return g_input.touches;
}

bool Input::GetKeyDown(KeyCode key) {
    return Contains(g_input.keysDown, key);
}
bool Input::GetKey(KeyCode key) {
    return Contains(g_input.keysHeld, key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Contains(g_input.keysUp, key);
}
bool Input::GetShiftedKeyDown(KeyCode key) {
    return Contains(g_input.shiftedDown, key);
}

int Input::GamepadCount() {
    return static_cast<int>(g_input.pads.size());
}
bool Input::GetGamepadButtonDown(GamepadButton button) {
    return Contains(g_input.padDown, button);
}
bool Input::GetGamepadButton(GamepadButton button) {
    for (const auto& [id, pad] : g_input.pads)
        if (pad.held[Index(button)]) return true;
    return false;
}
float Input::GetGamepadAxis(GamepadAxis axis) {
    float best = 0.0f;
    for (const auto& [id, pad] : g_input.pads) {
        const float v = pad.axes[static_cast<std::size_t>(axis)];
        // Compares by size but keeps the sign: -0.8 and 0.5 give -0.8. On equal size the pad with
        // the lower device id wins.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

StickDirection Input::GetStickPushed() {
    return g_input.stickPushed;
}

bool Input::AnyPressDown() {
    return !g_input.keysDown.empty() || !g_input.padDown.empty() ||
           g_input.stickPushed != StickDirection::None;
}

// Leaves stickHeld alone, so a stick still pushed to the same side does not press again in the
// next frame.
void Input::UsePresses() {
    g_input.keysDown.clear();
    g_input.shiftedDown.clear();
    g_input.padDown.clear();
    g_input.stickPushed = StickDirection::None;
}

bool Input::MultiTouchEnabled() {
    return g_input.multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    // Touches already down are still followed after switching off; the setting is looked at when a
    // new finger lands.
    g_input.multiTouch = enabled;
}

void Input::Inject(const InputEvent& event) {
    g_input.queued.push_back(event);
}

const std::vector<InputEvent>& Input::FrameEvents() {
    return g_input.frameEvents;
}

void Input::Reset() {
    // Also forgets the connected pads and queued events, and turns multi-touch back on.
    g_input = InputState{};
}

void Input::Suspend() {
    g_input.held = g_input.down = g_input.up = false;
    g_input.primaryFinger = -1;
    // Later moves and lifts of these fingers find no touch and are ignored, so no release is
    // reported for them. The pointer position and the multi-touch setting are kept.
    g_input.touches.clear();
    g_input.keysDown.clear();
    // A key or a stick held as the focus went would read as held still when it comes back: the
    // release went to another window. The pads stay plugged in, let go.
    g_input.shiftedDown.clear();
    g_input.keysHeld.clear();
    g_input.keysUp.clear();
    for (auto& [id, pad] : g_input.pads)
        pad = PadState{};
    g_input.padDown.clear();
    g_input.stickHeld = g_input.stickPushed = StickDirection::None;
    g_input.queued.clear();
    g_input.frameEvents.clear();
}

void Input::BeginFrame(const std::vector<InputEvent>& extra) {
    g_input.down = false;
    g_input.up = false;
    g_input.keysDown.clear();
    g_input.shiftedDown.clear();
    g_input.keysUp.clear();
    g_input.padDown.clear();
    // Touches that ended last frame are gone; the rest rest until they move.
    std::erase_if(g_input.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : g_input.touches) {
        // Set before the events are applied, so that a move in this frame can turn it to Moved.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
    }
    g_input.frameEvents = std::move(g_input.queued);
    // A vector that was moved from has no promised content; clearing it makes sure no event is
    // applied twice.
    g_input.queued.clear();
    // Injected events come first, so the passed-in ones have the last word on positions and axes.
    g_input.frameEvents.insert(g_input.frameEvents.end(), extra.begin(), extra.end());
    for (const auto& e : g_input.frameEvents)
        Apply(e);
    // Must follow the events, since it reads the axes they set.
    UpdateStick();
}

}  // namespace engine
