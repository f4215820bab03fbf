/*
 * Checks the listener lists behind the controls' events, then buttons, toggles, sliders and toggle
 * groups in a small UI scene. The scene tests build nodes under a canvas, send pointer presses at
 * points that ScreenOf turns into screen positions, and read back state, tint, value and the
 * reports listeners collected. What changes over time, such as a fading tint, is reached by
 * running frames explicitly; where no frame is run before a check, the change has to show at once.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Selectable;
using engine::ui::Toggle;
using uitest::ScreenOf;

TEST(UIEvent, ListenersRunInOrderAndCanBeRemoved) {
    engine::ui::Event<int> e;
    std::vector<int> seen;
    const auto first = e.AddListener([&](int v) { seen.push_back(v); });
    e.AddListener([&](int v) { seen.push_back(v * 10); });
    e.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
    EXPECT_TRUE(e.RemoveListener(first));
    // A token is good for one removal: the second finds no listener and returns false.
    EXPECT_FALSE(e.RemoveListener(first));
    e.Invoke(3);
    EXPECT_EQ(seen.back(), 30);
    e.RemoveAllListeners();
    EXPECT_EQ(e.ListenerCount(), 0);
}

TEST(UIEvent, AListenerRemovingItselfDoesNotDisturbTheCall) {
    engine::ui::Event<> e;
    int calls = 0;
    // Declared before the listener exists because the lambda captures it by reference;
    // AddListener's result is stored in it before the first Invoke reads it.
    engine::ui::Event<>::Token self = 0;
    self = e.AddListener([&] {
        ++calls;
        e.RemoveListener(self);
    });
    e.AddListener([&] { ++calls; });
    e.Invoke();
    e.Invoke();
    // The first Invoke reaches both listeners, although the first removes itself during the call,
    // and the second Invoke reaches only the other: 2 + 1 = 3.
    EXPECT_EQ(calls, 3);
}

class Controls : public uitest::UITest {
protected:
    // Makes a control 300 by 150 on a canvas requested for it, centred on pos, so a press at
    // ScreenOf({0, 0}) lands on it by default. The Image is added before the control, and the tint
    // test relies on it being the target graphic without being set.
    template <class T>
    T& MakeControl(const std::string& name, Vector2 pos = {0, 0}) {
        auto& go = Node(name, MakeCanvas().GetGameObject(), {300, 150}, pos);
        go.AddComponent<Image>();
        return go.AddComponent<T>();
    }
};

TEST_F(Controls, ColourTintFollowsTheState) {
    Button& button = MakeControl<Button>("Button");
    engine::ui::ColorBlock colors;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    // With no fade, the tints below can be compared straight after each event, without running
    // frames.
    colors.fadeDuration = 0.0f;
    button.SetColors(colors);
    Image& target = *button.GetComponent<Image>();
    ASSERT_EQ(button.TargetGraphic(), &target);

    MouseDown(ScreenOf({0, 0}));
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(target.Tint(), (Color{0.5f, 0.5f, 0.5f, 1}));
    MouseUp(ScreenOf({0, 0}));
    // The pointer is still over the button after the release, so it ends Highlighted and not
    // Normal.
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Highlighted);
    button.SetInteractable(false);
    EXPECT_EQ(target.Tint(), colors.disabledColor);
}

TEST_F(Controls, TintFadesOverTheFadeDuration) {
    Button& button = MakeControl<Button>("Button");
    engine::ui::ColorBlock colors;
    colors.disabledColor = {0, 0, 0, 1};
    colors.fadeDuration = 0.1f;
    button.SetColors(colors);
    button.SetInteractable(false);
    RunFrames(3);  // half way through 0.1 s
    EXPECT_NEAR(button.TargetGraphic()->Tint().r, 0.5f, 0.02f);
    // If three frames are half of the fade, seven are past its end, so the colour must now match
    // exactly.
    RunFrames(4);
    EXPECT_EQ(button.TargetGraphic()->Tint(), (Color{0, 0, 0, 1}));
}

TEST_F(Controls, ANonInteractableButtonDoesNotClick) {
    Button& button = MakeControl<Button>("Button");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    button.SetInteractable(false);
    Click(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 0);

    // The button's own flag is on again, so only the group on its parent can hold back the next
    // click.
    button.SetInteractable(true);
    auto& group =
        button.GetTransform().Parent()->GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    group.SetInteractable(false);
    Click(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 0);
    RunFrames(1);
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Disabled);

    group.SetInteractable(true);
    Click(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, 1);
}

// Whether the groups above a control allow it is kept until its tree changes: moved into
// another canvas, under a group that forbids it, it is disabled there at once.
TEST_F(Controls, AButtonMovedUnderAForbiddingGroupOfAnotherCanvasIsDisabled) {
    Button& button = MakeControl<Button>("Button");
    RunFrames(1);
    // Establishes that the button was usable under its first canvas, so the Disabled state below
    // can only come from the move; no frame is run in between.
    ASSERT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Normal);
    auto& other = MakeCanvas(1, "Other").GetGameObject();
    auto& panel = Node("Panel", other, {800, 800});
    panel.AddComponent<engine::ui::CanvasGroup>().SetInteractable(false);
    button.GetTransform().SetParent(&panel.GetTransform(), false);
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(Controls, AToggleFlipsOnClickAndReports) {
    Toggle& toggle = MakeControl<Toggle>("Sound");
    auto& check = Node("Check", toggle.GetGameObject(), {50, 50}).AddComponent<Image>();
    // The check lies over the point being clicked, so it is kept out of raycasts and the press
    // goes to the toggle.
    check.SetRaycastTarget(false);
    toggle.SetCheckGraphic(&check);
    std::vector<bool> reports;
    toggle.onValueChanged.AddListener([&](bool on) { reports.push_back(on); });

    Click(ScreenOf({0, 0}));
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(check.Tint().a, 1.0f);
    Click(ScreenOf({0, 0}));
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(check.Tint().a, 0.0f);
    // The second click left the toggle off, so this is a real change, yet the reports stay at two.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

// A 300-wide track from 0 to 100: a press sets the value under the pointer, a drag follows it
// (clamped at the ends), the fill and the handle follow the value, and a value set quietly
// raises nothing.
TEST_F(Controls, ASliderTakesTheValueUnderThePointerAndFollowsADrag) {
    engine::ui::Slider& slider = MakeControl<engine::ui::Slider>("Volume");
    auto& fill = Node("Fill", slider.GetGameObject(), {10, 10});
    auto* fillRect = dynamic_cast<engine::ui::RectTransform*>(&fill.GetTransform());
    ASSERT_NE(fillRect, nullptr);
    slider.SetRange(0, 100);
    slider.SetFillRect(fillRect);
    std::vector<int> reports;
    slider.onValueChanged.AddListener([&](int v) { reports.push_back(v); });

    // The track runs from -150 to 150 about its centre: (75 + 150) / 300 = 0.75, which is 75 in
    // this range. Likewise -90 gives 60 / 300 = 0.2, or 20.
    MouseDown(ScreenOf({75, 0}));  // three quarters along
    EXPECT_EQ(slider.Value(), 75);
    EXPECT_FLOAT_EQ(fillRect->AnchorMax().x, 0.75f);
    MouseMove(ScreenOf({-90, 0}));
    EXPECT_EQ(slider.Value(), 20);
    MouseMove(ScreenOf({-400, 0}));
    EXPECT_EQ(slider.Value(), 0) << "past the end";
    MouseUp(ScreenOf({-400, 0}));
    // The release happens where the last move ended and adds no report.
    EXPECT_EQ(reports, (std::vector<int>{75, 20, 0}));

    slider.SetValueWithoutNotify(140);
    EXPECT_EQ(slider.Value(), 100) << "clamped to the range";
    EXPECT_EQ(reports.size(), 3u);
    slider.OnSubmit();
    EXPECT_EQ(slider.Value(), 0) << "the keyboard's step starts again past the end";
    slider.OnSubmit();
    EXPECT_EQ(slider.Value(), 10);
}

TEST_F(Controls, AToggleGroupKeepsOneOn) {
    auto& canvas = MakeCanvas().GetGameObject();
    auto& group = canvas.AddComponent<engine::ui::ToggleGroup>();
    std::vector<Toggle*> toggles;
    // Centres at -300, 0 and 300 with a width of 200 leave gaps of 100, so a click at 300 can only
    // hit the third toggle.
    for (int i = 0; i < 3; ++i) {
        // append rather than "T" + ...: GCC 12 at -O3 warns falsely there (-Wrestrict, GCC bug
        // 105329).
        auto& go = Node(std::string("T").append(std::to_string(i)), canvas, {200, 100},
                        {-300.0f + 300.0f * i, 0});
        go.AddComponent<Image>();
        toggles.push_back(&go.AddComponent<Toggle>());
        toggles.back()->SetGroup(&group);
    }
    RunFrames(1);
    // A group that may not be empty starts with its first toggle on.
    EXPECT_TRUE(toggles[0]->IsOn());

    Click(ScreenOf({300, 0}));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    // Clicking the toggle that is already on leaves it on, since the group does not yet allow
    // being empty; the same click after SetAllowSwitchOff(true) turns it off.
    Click(ScreenOf({300, 0}));
    EXPECT_TRUE(toggles[2]->IsOn());

    group.SetAllowSwitchOff(true);
    Click(ScreenOf({300, 0}));
    EXPECT_FALSE(group.AnyTogglesOn());
}

}  // namespace
