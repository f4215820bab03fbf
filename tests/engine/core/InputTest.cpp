// Keys held across frames, controllers plugged in and out, the stick as four buttons, and the
// actions the UI and the game read from them.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/InputActions.h"
#include "engine/core/InputScript.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::InputAction;
using engine::InputActions;
using engine::InputEvent;
using engine::KeyCode;
using T = InputEvent::Type;

InputEvent KeyEvent(T type, KeyCode key, bool shift = false) {
    InputEvent e;
    e.type = type;
    e.key = key;
    e.shift = shift;
    return e;
}
InputEvent Pad(T type, int device, GamepadButton button = GamepadButton::A) {
    InputEvent e;
    e.type = type;
    e.device = device;
    e.button = button;
    return e;
}
InputEvent Axis(int device, GamepadAxis axis, float value) {
    InputEvent e;
    e.type = T::PadAxis;
    e.device = device;
    e.axis = axis;
    e.value = value;
    return e;
}

class InputTest : public testsupport::EngineTest {
protected:
    // Injects the whole list before running one frame, so all its events belong to that same
    // frame. An empty list lets a frame pass without new input, which is how the tests see what
    // stays held.
    void Frame(std::initializer_list<InputEvent> events) {
        for (const InputEvent& e : events)
            Input::Inject(e);
        RunFrames(1);
    }
};

TEST_F(InputTest, AKeyIsHeldFromItsPressToItsRelease) {
    Frame({KeyEvent(T::Key, KeyCode::Left)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Left));
    EXPECT_TRUE(Input::GetKey(KeyCode::Left));
    Frame({});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Left));
    EXPECT_TRUE(Input::GetKey(KeyCode::Left));
    // No event arrived in this frame: the -1 comes from the held state, not from the press.
    EXPECT_FLOAT_EQ(InputActions::Horizontal(), -1.0f);
    Frame({KeyEvent(T::KeyUp, KeyCode::Left)});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Left));
    EXPECT_FALSE(Input::GetKey(KeyCode::Left));
    EXPECT_EQ(InputActions::Horizontal(), 0.0f);
    // A tap within one frame is pressed and released, and holds nothing.
    Frame({KeyEvent(T::Key, KeyCode::D), KeyEvent(T::KeyUp, KeyCode::D)});
    // The release in the same frame does not erase the press, so a tap shorter than a frame is
    // still noticed.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
}

TEST_F(InputTest, ControllersAddUpAndAnUnpluggedOneLetsGoOfEverything) {
    // The device numbers only tell the controllers apart; they need not start at zero or follow
    // each other.
    Frame({Pad(T::PadAdded, 7), Pad(T::PadAdded, 9)});
    EXPECT_EQ(Input::GamepadCount(), 2);
    Frame({Pad(T::PadButtonDown, 7, GamepadButton::DpadRight), Axis(7, GamepadAxis::LeftX, 0.4f),
           Axis(9, GamepadAxis::LeftX, -0.9f)});
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::DpadRight));
    // The stick pushed furthest speaks; the d-pad wins over any stick.
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), -0.9f);
    // Controller 9 pushes its stick to -0.9, yet the d-pad of controller 7 gives a full +1: the
    // two are neither added nor compared by size.
    EXPECT_FLOAT_EQ(InputActions::Horizontal(), 1.0f);
    Frame({Pad(T::PadRemoved, 7)});
    EXPECT_EQ(Input::GamepadCount(), 1);
    // No PadButtonUp was sent. Removing the device must itself release its buttons, or the
    // direction would stay held for good.
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::DpadRight));
    // Only the removed controller's state goes; the stick of controller 9 keeps its last value
    // without a new event.
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), -0.9f);
    Frame({Pad(T::PadRemoved, 9)});
    EXPECT_EQ(Input::GamepadCount(), 0);
    EXPECT_EQ(InputActions::Horizontal(), 0.0f);
}

// Past half way the stick presses its side once; it presses again only after coming back near
// the middle, or when it turns to another side.
TEST_F(InputTest, TheStickPressesASideOncePerPush) {
    struct Step {
        float x, y;
        bool pressesRight, pressesUp;
    };
    // The steps build on each other, so their order matters. 0.6 presses right and 0.9 is the same
    // push. Falling to 0.4 is not far enough back, so the next 0.7 stays silent. 0.2 is near
    // enough to the middle, so the 0.7 after it presses again. The last step turns from right to
    // up and presses without passing through the middle in a frame of its own.
    const Step steps[] = {{0.45f, 0, false, false}, {0.6f, 0, true, false},
                          {0.9f, 0, false, false},  {0.4f, 0, false, false},
                          {0.7f, 0, false, false},  {0.2f, 0, false, false},
                          {0.7f, 0, true, false},   {0.1f, 0.8f, false, true}};
    for (const Step& s : steps) {
        // Both axes go into one frame, so that the side is chosen from the pair and not from a
        // half-updated stick.
        Frame({Axis(1, GamepadAxis::LeftX, s.x), Axis(1, GamepadAxis::LeftY, s.y)});
        EXPECT_EQ(InputActions::Pressed(InputAction::Right), s.pressesRight) << s.x << "," << s.y;
        EXPECT_EQ(InputActions::Pressed(InputAction::Up), s.pressesUp) << s.x << "," << s.y;
    }
}

// The range beyond the dead zone of 0.25 is stretched to run from 0 to 1, so movement starts
// gently instead of jumping. For 0.625 that gives (0.625 - 0.25) / 0.75 = 0.5.
TEST_F(InputTest, TheStickSlidesFromItsDeadZoneOn) {
    const struct {
        float stick, push;
    } cases[] = {{0.2f, 0.0f}, {0.25f, 0.0f}, {0.625f, 0.5f}, {-1.0f, -1.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        Frame({Axis(1, GamepadAxis::LeftX, c.stick)});
        EXPECT_NEAR(InputActions::Horizontal(), c.push, 1e-5f) << c.stick;
    }
    // The last case left the stick at 1.0, so a result of -1 shows that the key replaces the
    // stick's value; a sum would give 0.
    Frame({KeyEvent(T::Key, KeyCode::Left)});
    EXPECT_EQ(InputActions::Horizontal(), -1.0f) << "a key wins over the stick";
    // Left is still held from the frame before, as no KeyUp was sent, and D now pulls the other
    // way. The stick is centred, so the 0 comes from the keys alone.
    Frame({Axis(1, GamepadAxis::LeftX, 0.0f), KeyEvent(T::Key, KeyCode::D)});
    EXPECT_EQ(InputActions::Horizontal(), 0.0f) << "opposite keys cancel";
}

TEST_F(InputTest, EachActionComesFromItsKeysAndButtons) {
    // Each press must raise its own action and no other. The two Tab rows differ only in shift:
    // with it the press means Previous and must not count as Next as well.
    const struct {
        InputEvent press;
        InputAction action;
    } cases[] = {
        {KeyEvent(T::Key, KeyCode::Left), InputAction::Left},
        {KeyEvent(T::Key, KeyCode::A), InputAction::Left},
        {Pad(T::PadButtonDown, 1, GamepadButton::DpadLeft), InputAction::Left},
        {KeyEvent(T::Key, KeyCode::S), InputAction::Down},
        {Pad(T::PadButtonDown, 1, GamepadButton::DpadUp), InputAction::Up},
        {KeyEvent(T::Key, KeyCode::Return), InputAction::Submit},
        {KeyEvent(T::Key, KeyCode::Space), InputAction::Submit},
        {Pad(T::PadButtonDown, 1, GamepadButton::A), InputAction::Submit},
        {KeyEvent(T::Key, KeyCode::Escape), InputAction::Cancel},
        {Pad(T::PadButtonDown, 1, GamepadButton::B), InputAction::Cancel},
        {Pad(T::PadButtonDown, 1, GamepadButton::Start), InputAction::Cancel},
        {KeyEvent(T::Key, KeyCode::Tab), InputAction::Next},
        {Pad(T::PadButtonDown, 1, GamepadButton::RightShoulder), InputAction::Next},
        {KeyEvent(T::Key, KeyCode::Tab, true), InputAction::Previous},
        {Pad(T::PadButtonDown, 1, GamepadButton::LeftShoulder), InputAction::Previous},
    };
    const InputAction all[] = {InputAction::Left, InputAction::Right,   InputAction::Up,
                               InputAction::Down, InputAction::Submit,  InputAction::Cancel,
                               InputAction::Next, InputAction::Previous};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Frame({cases[i].press});
        // Going through all the actions, and not just the expected one, also catches a key that is
        // bound twice.
        for (InputAction a : all)
            EXPECT_EQ(InputActions::Pressed(a), a == cases[i].action)
                << "case " << i << ", action " << static_cast<int>(a);
        // Released at once, so that the next case presses afresh.
        InputEvent up = cases[i].press;
        // The release is a copy of the press with only its type changed, so it names the same key,
        // or the same button and device. Whatever is not a Key counts as a pad button here, so a
        // row with another kind of event would need its own release type.
        up.type = up.type == T::Key ? T::KeyUp : T::PadButtonUp;
        Frame({up});
    }
}

TEST_F(InputTest, UsedPressesAreGoneButHeldKeysStayHeld) {
    Frame({KeyEvent(T::Key, KeyCode::Right), Pad(T::PadButtonDown, 1, GamepadButton::A)});
    // Takes the presses away for the rest of this frame, so that a later reader does not act on
    // them a second time. The held state is separate and stays.
    Input::UsePresses();
    EXPECT_FALSE(InputActions::Pressed(InputAction::Right));
    EXPECT_FALSE(InputActions::Pressed(InputAction::Submit));
    EXPECT_TRUE(Input::GetKey(KeyCode::Right));
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::A));
}

// Parsing and formatting need no running engine, so this is a plain test without the fixture.
TEST(InputScriptKeysTest, TapsHeldKeysAndShiftRoundTrip) {
    auto script = engine::InputScript::Parse("3 key left\n4 keydown shift+tab\n9 keyup a\n");
    ASSERT_TRUE(script);
    const auto& tap = script->EventsAt(3);
    // A "key" line stands for a whole tap: a press and a release in the same frame. A "keydown" or
    // "keyup" line gives a single event.
    ASSERT_EQ(tap.size(), 2u);
    EXPECT_EQ(tap[0].type, T::Key);
    EXPECT_EQ(tap[1].type, T::KeyUp);
    ASSERT_EQ(script->EventsAt(4).size(), 1u);
    EXPECT_TRUE(script->EventsAt(4)[0].shift);
    EXPECT_EQ(script->EventsAt(4)[0].key, KeyCode::Tab);
    EXPECT_EQ(script->EventsAt(9)[0].type, T::KeyUp);
    // Formatting gives back the very text that was parsed, shift prefix included, so a written
    // script can be read again.
    EXPECT_EQ(engine::InputScript::FormatLine(4, script->EventsAt(4)[0]), "4 keydown shift+tab");
    EXPECT_EQ(engine::InputScript::FormatLine(9, script->EventsAt(9)[0]), "9 keyup a");
    // An unknown modifier or a surplus word makes the parse fail, so a mistyped script cannot run
    // with a line quietly left out.
    EXPECT_FALSE(engine::InputScript::Parse("1 keydown ctrl+tab"));
    EXPECT_FALSE(engine::InputScript::Parse("1 key left extra"));
}

}  // namespace
