/*
 * Drives an on-screen stick, and a touch pad wired to it, with mouse and touch input and checks
 * what they report. A drag moves the knob, the stick holds it within its radius and hands the
 * knob's position to its listeners; a release reports zero and puts the stick's root back. The pad
 * keeps its own press state and forwards its drags, so both ways in end at the same knob and the
 * same list of reports. Everything is wired before setup runs its one frame, after which the
 * stick's radius, its home and the pad's group are in place.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/ui/ScrollCircle.h"
#include "game/ui/ScrollPos.h"
#include "game/ui/TransparencyImage.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using uitest::Rt;
using uitest::ScreenOf;

// A stick of 200 units (radius 100) with a 60-unit knob, under a root node at canvas point
// (-200, -400), and a pad of 400 units at (300, 0) wired to it.
class ScrollControls : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        auto& canvas = MakeCanvas().GetGameObject();
        root = &Node("StickRoot", canvas, {300, 300}, kStick);
        auto& stickNode = Node("Stick", *root, {200, 200});
        stickNode.AddComponent<engine::ui::Image>();
        stick = &stickNode.AddComponent<game::ScrollCircle>();
        auto& knobNode = Node("Knob", stickNode, {60, 60});
        knobNode.AddComponent<engine::ui::Image>();
        stick->SetContent(&Rt(knobNode));
        stick->ContentPostionCanage.AddListener([this](Vector2 v) { reports.push_back(v); });

        auto& padNode = Node("Pad", canvas, {400, 400}, kPad);
        // Gives the pad an area that takes presses without drawing anything.
        padNode.AddComponent<game::TransparencyImage>();
        pad = &padNode.AddComponent<game::ScrollPos>();
        pad->scrollCircle = stick;
        pad->DownAction = [this] { ++downs; };
        RunFrames(1);
    }

    // The knob's offset from its resting place in canvas units, which is zero at rest.
    Vector2 Knob() const { return stick->Content()->AnchoredPosition(); }
    // Presses at `from`, crosses the drag threshold, then moves `pixels` further right.
    void DragRight(Vector2 from, float pixels) {
        MouseDown(from);
        // The drag counts from this point, so these 11 pixels don't move the knob and `pixels`
        // alone does. One screen pixel is two canvas units here.
        MouseMove(from + Vector2(11, 0));
        last = from + Vector2(11 + pixels, 0);
        MouseMove(last);
    }

    static constexpr Vector2 kStick{-200, -400};
    static constexpr Vector2 kPad{300, 0};
    engine::GameObject* root = nullptr;
    game::ScrollCircle* stick = nullptr;
    game::ScrollPos* pad = nullptr;
    std::vector<Vector2> reports;
    int downs = 0;
    // Where the pointer was left. Releasing at this point adds no movement of its own.
    Vector2 last{0.0f};
};

TEST_F(ScrollControls, TheStickMeasuresItsReachAndHomeAtStart) {
    EXPECT_FLOAT_EQ(stick->mRadius, 100.0f);
    // Home is the place of the root above the stick, not of the stick's own node.
    EXPECT_EQ(stick->pos, root->GetTransform().Position());
    EXPECT_TRUE(pad->group);
}

TEST_F(ScrollControls, TheKnobStopsAtTheRadius) {
    DragRight(ScreenOf(kStick), 75);  // 150 units
    EXPECT_NEAR(Knob().x, 100.0f, 1e-3f);
    EXPECT_NEAR(Knob().y, 0.0f, 1e-3f);
    ASSERT_FALSE(reports.empty());
    EXPECT_NEAR(reports.back().x, 100.0f, 1e-3f);
    EXPECT_EQ(stick->ContentPostion(), Knob());
}

TEST_F(ScrollControls, EveryDragStepReports) {
    DragRight(ScreenOf(kStick), 10);
    const std::size_t before = reports.size();
    MouseMove(last + Vector2(5, 5));
    MouseMove(last + Vector2(10, 10));
    EXPECT_EQ(reports.size(), before + 2);
    // 10 pixels from the helper and 10 from the last move make 20 across, or 40 units; 10 pixels
    // up make 20 units. Both stay inside the radius, so nothing is clamped.
    EXPECT_NEAR(reports.back().x, 40.0f, 1e-3f);
    EXPECT_NEAR(reports.back().y, 20.0f, 1e-3f);
}

TEST_F(ScrollControls, ReleaseReportsZeroAndPutsTheStickBack) {
    const Vector3 home = root->GetTransform().Position();
    DragRight(ScreenOf(kStick), 30);
    root->GetTransform().SetPosition(home + Vector3(50, 60, 0));  // the game moved the stick
    reports.clear();
    MouseUp(last);
    EXPECT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), Vector2(0, 0));
    EXPECT_EQ(root->GetTransform().Position(), home);
    EXPECT_EQ(stick->GetMovementType(), engine::ui::ScrollRect::MovementType::Elastic);
    // The elastic return takes time, hence the frames and the loose half-unit tolerance.
    RunFrames(60);
    EXPECT_NEAR(glm::length(Knob()), 0.0f, 0.5f);
}

// No frames are run after the release, unlike the elastic return, which needs them.
TEST_F(ScrollControls, AfterResetTypeTheKnobIsBackAtOnce) {
    stick->ResetType();
    DragRight(ScreenOf(kStick), 30);
    MouseUp(last);
    EXPECT_NEAR(glm::length(Knob()), 0.0f, 0.01f);
}

TEST_F(ScrollControls, AfterStopTheReleaseReportsNothingUntilTheNextDrag) {
    DragRight(ScreenOf(kStick), 30);
    reports.clear();
    stick->Stop();
    // Stop itself reports zero twice while the pointer is still down. The release that follows
    // must leave the count at 2.
    EXPECT_EQ(reports, (std::vector<Vector2>{{0, 0}, {0, 0}}));
    EXPECT_EQ(Knob(), Vector2(0, 0));
    EXPECT_EQ(stick->GetMovementType(), engine::ui::ScrollRect::MovementType::Clamped);
    MouseUp(last);
    EXPECT_EQ(reports.size(), 2u);

    DragRight(ScreenOf(kStick), 20);
    // The new drag lifts the clamping that Stop left behind, and reports flow again.
    EXPECT_EQ(stick->GetMovementType(), engine::ui::ScrollRect::MovementType::Unrestricted);
    EXPECT_GT(reports.size(), 2u);
    // Cleared so that whatever is found next came from the release.
    reports.clear();
    MouseUp(last);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), Vector2(0, 0));
}

TEST_F(ScrollControls, ThePadForwardsItsDragToTheStick) {
    DragRight(ScreenOf(kPad), 40);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(pad->isPointer);
    // 40 pixels are 80 units, short of the radius of 100, so the knob shows the whole drag.
    EXPECT_NEAR(Knob().x, 80.0f, 1e-3f);
    EXPECT_NEAR(reports.back().x, 80.0f, 1e-3f);
    MouseUp(last);
    EXPECT_FALSE(pad->isPointer);
    EXPECT_EQ(reports.back(), Vector2(0, 0));
}

TEST_F(ScrollControls, ASecondPressDuringAPressDoesNotRunDownActionAgain) {
    TouchDown(0, ScreenOf(kPad));
    // 40 pixels are 80 units off the centre, well within the pad's half width of 200, so the
    // second finger does land on the pad.
    TouchDown(1, ScreenOf(kPad) + Vector2(40, 0));
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(pad->isPointer);
}

// With the default watched index 1 and one finger down, the finger read is touch 0.
TEST_F(ScrollControls, ALoneFingerLiftedWithoutADragEndsThePress) {
    ASSERT_EQ(pad->count, 1);
    TouchDown(0, ScreenOf(kPad));
    EXPECT_TRUE(pad->isPointer);
    reports.clear();
    TouchUp(0, ScreenOf(kPad));
    EXPECT_FALSE(pad->isPointer);
    // Exactly one zero report, although no drag ever began.
    EXPECT_EQ(reports, std::vector<Vector2>{Vector2(0, 0)});
}

TEST_F(ScrollControls, TheMouseReleaseEndsThePressWhenNoFingerIsDown) {
    Click(ScreenOf(kPad));
    EXPECT_EQ(downs, 1);
    EXPECT_FALSE(pad->isPointer);
}

TEST_F(ScrollControls, TracingOffIgnoresPressesAndDrags) {
    // Passing true is what makes the pad ignore input.
    pad->SetIsTrace(true);
    DragRight(ScreenOf(kPad), 40);
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(pad->isPointer);
    EXPECT_EQ(Knob(), Vector2(0, 0));
    EXPECT_TRUE(reports.empty());
}

TEST_F(ScrollControls, ClosingThePadStopsItTakingHits) {
    pad->Close();
    EXPECT_FALSE(pad->group->BlocksRaycasts());
    // Closed, the pad lets the press through; the same click after Open counts, so closing is not
    // final.
    Click(ScreenOf(kPad));
    EXPECT_EQ(downs, 0);
    pad->Open();
    Click(ScreenOf(kPad));
    EXPECT_EQ(downs, 1);
}

}  // namespace
