// The input state of the current frame: the primary pointer, touches and keys. A backend (or a
// replay, or a test) feeds events; the engine turns them into this frame's state before any
// component runs. Screen coordinates are pixels from the bottom-left corner, y up.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode { None = 0, Escape, Left, Right, Up, Down, Space, Return };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, TouchDown, TouchMove, TouchUp, Key };
    Type type = Type::PointerMove;
    Vector2 position{0.0f};
    int fingerId = 0;
    KeyCode key = KeyCode::None;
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

    static bool GetKeyDown(KeyCode key);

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
