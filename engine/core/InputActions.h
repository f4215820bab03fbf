// What the keyboard and game controllers mean, shared by the UI and the game: directions, submit
// and cancel, moving the focus forwards and backwards, and a steady horizontal push.
//
//     if (engine::InputActions::Pressed(engine::InputAction::Cancel)) CloseDialog();
//     x += engine::InputActions::Horizontal() * unitsPerSecond * engine::Time::DeltaTime();
#pragma once

#include "engine/core/Input.h"

namespace engine {

enum class InputAction {
    Left,      // the arrow key, A, the d-pad, the left stick pushed
    Right,     // the arrow key, D, …
    Up,        // the arrow key, W, …
    Down,      // the arrow key, S, …
    Submit,    // Return, Space, the controller's A
    Cancel,    // Escape, the controller's B, Back or Start
    Next,      // Tab, the right shoulder
    Previous,  // Shift+Tab, the left shoulder
};

class InputActions {
public:
    // Below this the stick rests: worn sticks do not sit exactly in the middle.
    static constexpr float kDeadZone = 0.25f;

    // Whether the action was pressed this frame.
    static bool Pressed(InputAction action);
    // From -1 (left) to 1 (right) while held: Left/Right or A/D, the d-pad, or the left stick
    // past its dead zone (growing from 0 at the dead zone). Opposite keys cancel.
    static float Horizontal();
};

}  // namespace engine
