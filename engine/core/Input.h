// The input state of the current frame: the primary pointer, touches, keys and game
// controllers. A backend (or a replay, or a test) feeds events; the engine turns them into this
// frame's state before any component runs. Screen coordinates are pixels from the bottom-left
// corner, y up. InputActions reads this state as the actions keys and controllers share.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode { None = 0, Escape, Left, Right, Up, Down, Space, Return, Tab, A, D, W, S };

// A controller in SDL's game-controller layout: A is the bottom face button, B the right one.
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
inline constexpr int kGamepadButtonCount = 12;

// Stick axes from -1 to 1; y is up, like the screen.
enum class GamepadAxis { LeftX, LeftY };
inline constexpr int kGamepadAxisCount = 2;

enum class StickDirection { None, Left, Right, Up, Down };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
    // Key is a key going down (a repeat is no event); KeyUp its release. The gamepad events
    // carry the controller in `device`: it is connected (PadAdded) or gone (PadRemoved), a button
    // goes down or up, or a stick axis takes `value`.
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        TouchDown,
        TouchMove,
        TouchUp,
        Key,
        KeyUp,
        PadAdded,
        PadRemoved,
        PadButtonDown,
        PadButtonUp,
        PadAxis,
    };
    Type type = Type::PointerMove;
    Vector2 position{0.0f};
    int fingerId = 0;
    KeyCode key = KeyCode::None;
    // Key events: whether Shift was held (Shift+Tab goes backwards).
    bool shift = false;
    int device = 0;
    GamepadButton button = GamepadButton::A;
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0.0f;
};

class Input {
public:
    // Primary button (0) of the pointer; on touch screens the first touch drives it.
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vector2 MousePosition();

    static int TouchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    // Went down this frame (with or without Shift) / is held / was released this frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Went down this frame with Shift held.
    static bool GetShiftedKeyDown(KeyCode key);

    // Game controllers: how many are connected; a button of any of them went down this frame or
    // is held; an axis, from the controller that pushes it furthest.
    static int GamepadCount();
    static bool GetGamepadButtonDown(GamepadButton button);
    static bool GetGamepadButton(GamepadButton button);
    static float GetGamepadAxis(GamepadAxis axis);
    // The left stick used as four buttons: pushed past half way towards a side it presses that
    // side once, and presses again only after it came back near the middle (or turned to
    // another side). None in the frames it presses nothing.
    static StickDirection GetStickPushed();

    // Whether any key or controller button went down (or the stick was pushed) this frame.
    static bool AnyPressDown();

    // This frame's key and controller presses were answered (by the UI): the game sees them no
    // more. What is held stays held.
    static void UsePresses();

    // With multi-touch off only the first finger down is reported.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Queues an event for the next frame (tests and the built-in player use this).
    static void Inject(const InputEvent& event);
    // Events applied at the start of the current frame, in order.
    static const std::vector<InputEvent>& FrameEvents();

private:
    friend class Engine;
    static void Reset();
    // While the game is paused: nothing is pressed or held any more (a press is cancelled, with
    // no release, so nothing is let go by it) and queued events are dropped.
    static void Suspend();
    // Builds this frame's state from the queued events plus `extra`.
    static void BeginFrame(const std::vector<InputEvent>& extra);
};

}  // namespace engine
