// The keyboard focus through the event system: Tab order, arrows, presses, what may take the
// focus and what keeps it from the game, and the frame that shows it.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusFrame.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::KeyCode;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::Selectable;
using T = engine::InputEvent::Type;

// What the game would see of the keys in its Update, after the UI had them.
class GameKeys : public engine::Component {
public:
    bool right = false;
    bool space = false;
    void Update() override {
        right = engine::Input::GetKeyDown(KeyCode::Right);
        space = engine::Input::GetKeyDown(KeyCode::Space);
    }
};

class KeyboardFocus : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = &MakeCanvas().GetGameObject();
        // Two rows of two, and below them a HUD button the arrows must leave to the game.
        tl = &MakeButton(*canvas, "TL", {-300, 300});
        tr = &MakeButton(*canvas, "TR", {300, 320});
        bl = &MakeButton(*canvas, "BL", {-300, -300});
        br = &MakeButton(*canvas, "BR", {300, -300});
        hud = &MakeButton(*canvas, "Hud", {0, -700});
        hud->SetNavigation(Selectable::Navigation::TabOnly);
        keys = &World().CreateGameObject("Game").AddComponent<GameKeys>();
        RunFrames(1);
    }
    Button& MakeButton(engine::GameObject& parent, const std::string& name, Vector2 pos) {
        auto& go = Node(name, parent, {300, 150}, pos);
        go.AddComponent<engine::ui::Image>();
        auto& button = go.AddComponent<Button>();
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    void Press(KeyCode key, bool shift = false) {
        engine::InputEvent e;
        e.type = T::Key;
        e.key = key;
        e.shift = shift;
        engine::Input::Inject(e);
        e.type = T::KeyUp;
        engine::Input::Inject(e);
        RunFrames(1);
    }
    void PadPress(engine::GamepadButton button) {
        engine::InputEvent e;
        e.type = T::PadButtonDown;
        e.button = button;
        engine::Input::Inject(e);
        e.type = T::PadButtonUp;
        engine::Input::Inject(e);
        RunFrames(1);
    }
    Selectable* Focused() const { return events->Selected(); }

    engine::GameObject* canvas = nullptr;
    Button *tl = nullptr, *tr = nullptr, *bl = nullptr, *br = nullptr, *hud = nullptr;
    GameKeys* keys = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(KeyboardFocus, TabGoesInReadingOrderAndRoundShiftTabGoesBack) {
    // The first press shows the focus on the first control; rows read left to right even when
    // their controls do not line up exactly.
    const std::vector<Selectable*> order = {tl, tr, bl, br, hud, tl};
    for (Selectable* expected : order) {
        Press(KeyCode::Tab);
        EXPECT_EQ(Focused(), expected) << (Focused() ? Focused()->GetGameObject().name : "none");
    }
    Press(KeyCode::Tab, true);
    EXPECT_EQ(Focused(), hud);
    PadPress(engine::GamepadButton::LeftShoulder);
    EXPECT_EQ(Focused(), br);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(KeyboardFocus, ArrowsGoToTheNearestControlThatWayAndPressesPressIt) {
    Press(KeyCode::Right);
    ASSERT_EQ(Focused(), tl) << "the first arrow only shows the focus";
    const struct {
        KeyCode key;
        Selectable* to;
    } moves[] = {{KeyCode::Right, tr}, {KeyCode::Down, br},
                 {KeyCode::Left, bl},  {KeyCode::Down, bl} /* the HUD button takes no arrows */,
                 {KeyCode::Up, tl},    {KeyCode::Up, tl} /* an edge */};
    for (const auto& m : moves) {
        Press(m.key);
        EXPECT_EQ(Focused(), m.to) << Focused()->GetGameObject().name;
    }
    EXPECT_FALSE(keys->right) << "arrows the focus took never reach the game";
    Press(KeyCode::Return);
    Press(KeyCode::Space);
    PadPress(engine::GamepadButton::A);
    EXPECT_EQ(clicks, (std::vector<std::string>{"TL", "TL", "TL"}));
    EXPECT_FALSE(keys->space);
}

// A slider with the focus takes Left and Right as steps of its value, within its range; Up and
// Down still take the focus away from it.
TEST_F(KeyboardFocus, LeftAndRightStepAFocusedSliderAndUpLeavesIt) {
    auto& go = Node("Volume", *canvas, {300, 80}, {0, 0});
    go.AddComponent<engine::ui::Image>();
    auto& slider = go.AddComponent<engine::ui::Slider>();
    slider.SetRange(0, 100);
    slider.SetValueWithoutNotify(90);
    std::vector<int> reports;
    slider.onValueChanged.AddListener([&](int v) { reports.push_back(v); });
    RunFrames(1);
    events->SetSelected(&slider);
    for (KeyCode key : {KeyCode::Right, KeyCode::Right, KeyCode::Left, KeyCode::Left})
        Press(key);
    EXPECT_EQ(reports, (std::vector<int>{100, 90, 80})) << "the second Right is at the end";
    EXPECT_EQ(Focused(), &slider);
    EXPECT_FALSE(keys->right);
    Press(KeyCode::Up);
    EXPECT_TRUE(Focused() == tl || Focused() == tr);
    EXPECT_EQ(slider.Value(), 80);
}

// On a control among the game's own keys the arrows and Space stay the game's; Return presses it.
TEST_F(KeyboardFocus, ATabOnlyControlLeavesArrowsAndSpaceToTheGame) {
    events->SetSelected(hud);
    Press(KeyCode::Right);
    EXPECT_EQ(Focused(), hud);
    EXPECT_TRUE(keys->right);
    Press(KeyCode::Space);
    EXPECT_TRUE(keys->space);
    EXPECT_TRUE(clicks.empty());
    Press(KeyCode::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"Hud"});
}

// A dialog that comes up covers what lies under it: the focus moves into the dialog, and back
// to the screen under it when it goes; hidden and disabled controls never take it.
TEST_F(KeyboardFocus, TheFocusFollowsWhatIsOnScreen) {
    auto& dialog = Node("Dialog", *canvas, {2000, 3000});
    auto& group = dialog.AddComponent<engine::ui::CanvasGroup>();
    dialog.AddComponent<engine::ui::Image>();  // the shade that covers the screen
    Button& yes = MakeButton(dialog, "Yes", {-200, 0});
    Button& no = MakeButton(dialog, "No", {200, 0});
    group.SetAlpha(0.0f);
    group.SetBlocksRaycasts(false);
    tr->SetInteractable(false);
    Press(KeyCode::Tab);
    Press(KeyCode::Tab);
    EXPECT_EQ(Focused(), bl) << "hidden and disabled controls are skipped";
    EXPECT_FALSE(engine::ui::KeyboardFocus::IsReachable(yes));

    group.SetAlpha(1.0f);
    group.SetBlocksRaycasts(true);
    RunFrames(1);
    EXPECT_EQ(Focused(), &yes);
    EXPECT_FALSE(engine::ui::KeyboardFocus::IsReachable(*tl)) << "covered by the shade";
    Press(KeyCode::Right);
    EXPECT_EQ(Focused(), &no);
    Press(KeyCode::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"No"});

    group.SetAlpha(0.0f);
    group.SetBlocksRaycasts(false);
    RunFrames(1);
    EXPECT_EQ(Focused(), bl) << "the control the dialog covered takes the focus back";
}

TEST_F(KeyboardFocus, TheFrameShowsTheFocusUntilAPointerPresses) {
    auto& frameGo = Node("FocusFrame", *canvas, {100, 100});
    auto& frame = frameGo.AddComponent<engine::ui::FocusFrame>();
    frame.Build(engine::Color{1, 0.8f, 0, 1});
    RunFrames(1);
    EXPECT_EQ(frame.Framed(), nullptr);
    Press(KeyCode::Tab);
    Press(KeyCode::Tab);
    ASSERT_EQ(frame.Framed(), tr);
    EXPECT_EQ(tr->CurrentSelectionState(), Selectable::SelectionState::Highlighted);
    // The frame lies around the control, a little outside it.
    const auto& box = uitest::Rt(frameGo).WorldCorners();
    const auto& button = uitest::Rt(tr->GetGameObject()).WorldCorners();
    EXPECT_LT(box[0].x, button[0].x);
    EXPECT_LT(box[0].y, button[0].y);
    EXPECT_GT(box[2].x, button[2].x);
    EXPECT_GT(box[2].y, button[2].y);
    EXPECT_EQ(engine::ui::CanvasGroup::EffectiveAlpha(frameGo), 1.0f);
    // The frame takes no hits: a click through it still reaches the button.
    Click(engine::ui::KeyboardFocus::Centre(*bl));
    EXPECT_EQ(clicks, std::vector<std::string>{"BL"});
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_FALSE(events->KeyboardActive());
    EXPECT_EQ(frame.Framed(), nullptr);
    EXPECT_EQ(engine::ui::CanvasGroup::EffectiveAlpha(frameGo), 0.0f);
}

TEST_F(KeyboardFocus, AFocusedToggleFlipsOnItsPress) {
    auto& go = Node("Switch", *canvas, {300, 150}, {0, 700});
    go.AddComponent<engine::ui::Image>();
    auto& toggle = go.AddComponent<engine::ui::Toggle>();
    RunFrames(1);
    Press(KeyCode::Tab);
    ASSERT_EQ(Focused(), &toggle);
    Press(KeyCode::Space);
    EXPECT_TRUE(toggle.IsOn());
    Press(KeyCode::Return);
    EXPECT_FALSE(toggle.IsOn());
}

}  // namespace
