// The settings panel's rows at every window and UI scale: Tab walks every control, each one it
// reaches is scrolled into the list's view and lies on the screen, and the back button is
// reached too. The rows of the UI scale and of reduced motion do what they say.
#include <set>

#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/ReducedMotion.h"
#include "game/ui/GamePanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/UiScale.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using engine::KeyCode;

struct Window {
    int w, h, percent;
};

struct Box {
    Vector2 min, max;
    bool Inside(const Box& o) const {
        const float e = 0.5f;  // a pixel's rounding
        return min.x >= o.min.x - e && min.y >= o.min.y - e && max.x <= o.max.x + e &&
               max.y <= o.max.y + e;
    }
};

Box BoxOf(const engine::Transform& t) {
    const auto c = dynamic_cast<const engine::ui::RectTransform&>(t).WorldCorners();
    return {{c[0].x, c[0].y}, {c[2].x, c[2].y}};
}

class SettingsRowsTest : public BattleTest, public ::testing::WithParamInterface<Window> {
protected:
    void Open(Window w) {
        engine::Settings::SetInt(game::UiScale::kKey, w.percent);
        dynamic_cast<engine::HeadlessBackend&>(Engine().GetBackend()).SetSize(w.w, w.h);
        StartMode(GameType::Cube);
        RunFrames(2);
        Click(*Ui().GamePanel->setBtn);
        RunFrames(1);
    }
    void Tab() {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::Key;
        e.key = KeyCode::Tab;
        engine::Input::Inject(e);
        e.type = engine::InputEvent::Type::KeyUp;
        engine::Input::Inject(e);
        RunFrames(2);  // the list follows the selection in its late update
    }
    game::SetPanel& Set() { return *Ui().SetPanel.Get(); }
    // As a player would: the list scrolled to the control, then a click on it.
    void ScrollAndClick(const engine::ui::Selectable& control) {
        Set().rows->ScrollIntoView(
            dynamic_cast<const engine::ui::RectTransform&>(control.GetTransform()));
        RunFrames(1);
        Click(control);
    }
};

TEST_P(SettingsRowsTest, TabReachesEveryRowInViewAndTheBackButton) {
    const Window w = GetParam();
    Open(w);
    game::SetPanel& set = Set();
    ASSERT_TRUE(set.IsShown());
    const Box screen{{0, 0}, {float(w.w), float(w.h)}};
    const Box view = BoxOf(set.rows->GetTransform());
    ASSERT_TRUE(BoxOf(*set.rows->GetTransform().Parent()).Inside(screen)) << "the box fits";
    ASSERT_TRUE(view.Inside(screen));
    ASSERT_TRUE(BoxOf(set.back->GetTransform()).Inside(screen));

    std::set<const engine::ui::Selectable*> reached;
    for (int press = 0; press < 30; ++press) {
        Tab();
        const engine::ui::Selectable* focused = engine::ui::EventSystem::Current()->Selected();
        ASSERT_NE(focused, nullptr);
        ASSERT_TRUE(focused->GetTransform().IsChildOf(set.GetTransform()))
            << "the focus stays on the panel";
        const Box box = BoxOf(focused->GetTransform());
        EXPECT_TRUE(box.Inside(screen)) << focused->GetGameObject().name;
        if (focused != set.back.Get()) {
            EXPECT_TRUE(box.Inside(view)) << focused->GetGameObject().name << " is out of view";
        }
        reached.insert(focused);
    }
    for (const engine::ui::Selectable* control :
         std::initializer_list<const engine::ui::Selectable*>{
             set.toggle.Get(), set.soundToggle.Get(), set.musicSlider.Get(),
             set.effectsSlider.Get(), set.aimToggle.Get(), set.scaleBtn.Get(),
             set.motionToggle.Get(), set.back.Get()})
        EXPECT_TRUE(reached.count(control)) << control->GetGameObject().name << " never reached";
}

INSTANTIATE_TEST_SUITE_P(Windows, SettingsRowsTest,
                         ::testing::Values(Window{540, 960, 100}, Window{540, 960, 150},
                                           Window{540, 960, 200}, Window{480, 480, 100},
                                           Window{480, 480, 125}, Window{960, 960, 200},
                                           Window{1280, 720, 100}, Window{1280, 720, 200},
                                           Window{1920, 1080, 200}),
                         [](const auto& p) {
                             return std::to_string(p.param.w) + "x" + std::to_string(p.param.h) +
                                    "_at" + std::to_string(p.param.percent);
                         });

class ComfortRowsTest : public SettingsRowsTest {};

// The scale's button steps through the choices and the HUD and the panel follow at once; a
// window too small for the choice says so on the button.
TEST_F(ComfortRowsTest, TheScaleButtonStepsThroughTheScalesAndTheHudFollowsAtOnce) {
    Open({540, 960, 100});
    game::SetPanel& set = Set();
    EXPECT_EQ(set.scaleValue->GetText(), "100 %");
    const float before = BoxOf(Ui().GamePanel->setBtn->GetTransform()).max.x;
    const engine::Transform& box = *set.rows->GetTransform().Parent();
    const float boxWidth = BoxOf(box).max.x - BoxOf(box).min.x;
    ScrollAndClick(*set.scaleBtn);
    RunFrames(1);
    EXPECT_GT(BoxOf(box).max.x - BoxOf(box).min.x, boxWidth * 1.1f) << "the panel grows too";
    EXPECT_EQ(engine::Settings::GetInt(game::UiScale::kKey), 125);
    EXPECT_EQ(set.scaleValue->GetText(), "125 %");
    EXPECT_GT(BoxOf(Ui().GamePanel->setBtn->GetTransform()).max.x, before);
    ScrollAndClick(*set.scaleBtn);
    ScrollAndClick(*set.scaleBtn);
    RunFrames(1);
    EXPECT_EQ(engine::Settings::GetInt(game::UiScale::kKey), 200);
    EXPECT_EQ(set.scaleValue->GetText(), "200 % (window too small)");
    dynamic_cast<engine::HeadlessBackend&>(Engine().GetBackend()).SetSize(960, 960);
    RunFrames(2);
    EXPECT_EQ(set.scaleValue->GetText(), "200 %") << "a larger window holds it";
    ScrollAndClick(*set.scaleBtn);
    RunFrames(1);
    EXPECT_EQ(set.scaleValue->GetText(), "100 %") << "and round to the first again";
}

TEST_F(ComfortRowsTest, TheMotionSwitchIsStoredAndShownAsStored) {
    Open({540, 960, 100});
    game::SetPanel& set = Set();
    EXPECT_FALSE(set.motionToggle->IsOn()) << "off by default";
    const float knobX = set.motionSwitchImage->GetTransform().LocalPosition().x;
    ScrollAndClick(*set.motionToggle);
    EXPECT_TRUE(game::ReducedMotion::IsOn());
    EXPECT_EQ(engine::Settings::GetString(game::ReducedMotion::kKey), "1");
    EXPECT_FLOAT_EQ(set.motionSwitchImage->GetTransform().LocalPosition().x, -knobX);
    Click(*set.back);
    Click(*Ui().GamePanel->setBtn);
    EXPECT_TRUE(set.motionToggle->IsOn());
}

// The arrows at the list's edges tell that rows lie beyond them: below at first, above once the
// last row is in view.
TEST_F(ComfortRowsTest, TheEdgeArrowsShowWhereHiddenRowsAre) {
    Open({540, 960, 100});
    game::SetPanel& set = Set();
    EXPECT_FALSE(set.moreAbove->ActiveSelf());
    EXPECT_TRUE(set.moreBelow->ActiveSelf());
    set.rows->ScrollIntoView(
        dynamic_cast<const engine::ui::RectTransform&>(set.motionToggle->GetTransform()));
    RunFrames(2);
    EXPECT_TRUE(set.moreAbove->ActiveSelf());
    EXPECT_FALSE(set.moreBelow->ActiveSelf());
}

}  // namespace
}  // namespace battletest
