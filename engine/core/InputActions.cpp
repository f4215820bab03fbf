/*
 * Turns raw keyboard, controller and stick state into the few meanings the UI and the game act on.
 * Pressed asks Input whether something went down, so holding a key is not a stream of presses,
 * while Horizontal reads held state and gives a steady value. Nothing is stored here: both ask
 * Input afresh on every call.
 */
#include "engine/core/InputActions.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using B = GamepadButton;

bool Direction(KeyCode arrow, KeyCode letter, GamepadButton pad, StickDirection stick) {
    return Input::GetKeyDown(arrow) || Input::GetKeyDown(letter) ||
           Input::GetGamepadButtonDown(pad) || Input::GetStickPushed() == stick;
}

float Held(bool negative, bool positive) {
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

}  // namespace

bool InputActions::Pressed(InputAction action) {
    switch (action) {
        case InputAction::Left:
            return Direction(KeyCode::Left, KeyCode::A, B::DpadLeft, StickDirection::Left);
        case InputAction::Right:
            return Direction(KeyCode::Right, KeyCode::D, B::DpadRight, StickDirection::Right);
        case InputAction::Up:
            return Direction(KeyCode::Up, KeyCode::W, B::DpadUp, StickDirection::Up);
        case InputAction::Down:
            return Direction(KeyCode::Down, KeyCode::S, B::DpadDown, StickDirection::Down);
        case InputAction::Submit:
            return Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) ||
                   Input::GetGamepadButtonDown(B::A);
        case InputAction::Cancel:
            return Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown(B::B) ||
                   Input::GetGamepadButtonDown(B::Back) || Input::GetGamepadButtonDown(B::Start);
        case InputAction::Next:
            // Excluding the shifted press keeps Shift+Tab from counting as Next and Previous at
            // once.
            return (Input::GetKeyDown(KeyCode::Tab) && !Input::GetShiftedKeyDown(KeyCode::Tab)) ||
                   Input::GetGamepadButtonDown(B::RightShoulder);
        case InputAction::Previous:
            return Input::GetShiftedKeyDown(KeyCode::Tab) ||
                   Input::GetGamepadButtonDown(B::LeftShoulder);
    }
    return false;
}

float InputActions::Horizontal() {
    const float keys = Held(Input::GetKey(KeyCode::Left) || Input::GetKey(KeyCode::A),
                            Input::GetKey(KeyCode::Right) || Input::GetKey(KeyCode::D));
    const float dpad =
        Held(Input::GetGamepadButton(B::DpadLeft), Input::GetGamepadButton(B::DpadRight));
    const float raw = Input::GetGamepadAxis(GamepadAxis::LeftX);
    // Rescales what lies beyond the dead zone to start from 0, so there is no jump at its edge:
    // raw -0.625 gives (0.625 - 0.25) / 0.75 = 0.5, and copysign makes it -0.5.
    const float reach = (std::fabs(raw) - kDeadZone) / (1.0f - kDeadZone);
    const float stick = reach > 0.0f ? std::copysign(std::min(reach, 1.0f), raw) : 0.0f;
    // The first source that is not zero wins, and nothing is added up. Opposite keys held together
    // give 0, so the d-pad and then the stick still get their say.
    for (float v : {keys, dpad})
        if (v != 0.0f) return v;
    return stick;
}

}  // namespace engine
