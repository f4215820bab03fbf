/*
 * Drives a vertical scroll view through injected mouse input and direct calls, and reads the
 * outcome from the content's anchored y. The fixture builds the view and content and runs a frame;
 * its drag helper then plays press, move and release one frame at a time. On top of that the tests
 * cover the normalized position, clamping, elastic return, inertia and the wheel. A parameterized
 * test changes a rectangle and compares the view with a newly made one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::Vector2;
using engine::ui::ScrollRect;
using uitest::Rt;
using uitest::ScreenOf;

// A vertical list: a 400 x 400 view and a 400 x 1200 content whose top starts at the view's top.
class ScrollView : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        auto& canvas = MakeCanvas().GetGameObject();
        auto& view = Node("View", canvas, {400, 400});
        view.AddComponent<engine::ui::Image>();
        scroll = &view.AddComponent<ScrollRect>();
        auto& content = Node("Content", view, {400, 1200});
        // Anchor and pivot both sit at the top centre, so an anchored y of 0 puts the two top
        // edges together and a positive y moves the content up.
        Rt(content).SetAnchors({0.5f, 1}, {0.5f, 1});
        Rt(content).SetPivot({0.5f, 1});
        scroll->SetContent(&Rt(content));
        scroll->SetHorizontal(false);
        RunFrames(1);
    }
    float Y() const { return scroll->Content()->AnchoredPosition().y; }
    // Drags by `pixels` (screen) in steps, past the threshold first.
    void DragBy(float pixels, bool release = true) {
        const Vector2 start = ScreenOf({0, 0});
        // The first move only has to start the drag, and the second carries the distance under
        // test. One screen pixel is two canvas units, so 40 pixels ask for 80 units.
        const Vector2 threshold(0, pixels > 0 ? 11.0f : -11.0f);
        MouseDown(start);
        MouseMove(start + threshold);
        last = start + threshold + Vector2(0, pixels);
        MouseMove(last);
        // Without the release the button stays down, and the caller must send MouseUp(last)
        // itself; releasing at the same point adds no further movement.
        if (release) MouseUp(last);
    }

    ScrollRect* scroll = nullptr;
    Vector2 last{0.0f};
};

TEST_F(ScrollView, NormalizedPositionRunsFromBottomToTop) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(Y(), 800.0f, 1e-3f);
    // The content is 800 units taller than the view, so y = (1 - position) * 800, and 0.25 gives
    // 600.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(Y(), 600.0f, 1e-3f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.25f, 1e-4f);
}

TEST_F(ScrollView, ClampedNeverLeavesTheView) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    DragBy(-100, false);  // pulling the top of the list down
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    MouseUp(last);
    // This asks for 2000 units, far past the 800 there are, so the content must stop at its lower
    // end.
    DragBy(1000);
    EXPECT_NEAR(Y(), 800.0f, 1e-3f);
}

TEST_F(ScrollView, ElasticStretchesLessThanTheDragAndSpringsBack) {
    // With inertia off, only the spring can move the content after the release.
    scroll->SetInertia(false);
    DragBy(-100, false);
    // 100 pixels are 200 units; rubber banding gives less.
    EXPECT_LT(Y(), 0.0f);
    EXPECT_GT(Y(), -200.0f);
    MouseUp(last);
    RunFrames(60);
    EXPECT_NEAR(Y(), 0.0f, 0.5f);
}

TEST_F(ScrollView, AFlingCoastsAndSlowsDown) {
    // 80 units stay well inside the 800 unit range, so neither end disturbs the coasting.
    DragBy(40);
    const float released = Y();
    RunFrames(2);
    const float early = Y() - released;
    const Vector2 v = scroll->Velocity();
    EXPECT_GT(early, 0.0f);
    RunFrames(30);
    EXPECT_LT(std::fabs(scroll->Velocity().y), std::fabs(v.y));
    scroll->StopMovement();
    const float stopped = Y();
    RunFrames(2);
    EXPECT_FLOAT_EQ(Y(), stopped);
}

// What the view and content are like is worked out again once either changes, with no frame in
// between: the position reads as a newly made scroll view over the same two reads it.
struct BoundsChange {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*change)(engine::ui::RectTransform& view, engine::ui::RectTransform& content);
};

class ScrollViewChange : public ScrollView, public ::testing::WithParamInterface<BoundsChange> {};

TEST_P(ScrollViewChange, IsSeenByTheNextRead) {
    // Puts y at 400. The read that follows lets the view work out its bounds once before they
    // change, so a value kept from then would show up below.
    scroll->SetVerticalNormalizedPosition(0.5f);
    const float before = scroll->VerticalNormalizedPosition();
    auto& view = *scroll->GetGameObject().GetComponent<engine::ui::RectTransform>();
    GetParam().change(view, *scroll->Content());
    auto& fresh = World().CreateGameObject("Fresh").AddComponent<ScrollRect>();
    fresh.SetViewport(&view);
    fresh.SetContent(scroll->Content());
    const float expected = fresh.VerticalNormalizedPosition();
    // Guards the comparison: if the change left the position alone, an outdated answer would pass
    // too.
    ASSERT_GT(std::fabs(expected - before), 0.01f) << "the change moves the position";
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ScrollViewChange,
    ::testing::Values(
        BoundsChange{"ContentResized",
                     [](engine::ui::RectTransform&, engine::ui::RectTransform& content) {
                         // The range grows to 1600 while y stays 400, so the position goes from
                         // 0.5 to 0.75.
                         content.SetSizeDelta({400, 2000});
                     }},
        BoundsChange{"ViewResized",
                     [](engine::ui::RectTransform& view, engine::ui::RectTransform&) {
                         // The range becomes 1000 with y still 400, which gives 0.6.
                         view.SetSizeDelta({400, 200});
                     }},
        BoundsChange{"ContentMovedAsATransform",
                     [](engine::ui::RectTransform&, engine::ui::RectTransform& content) {
                         // Moves the content through the plain transform rather than the anchored
                         // position; y becomes 500 and the position 0.375.
                         content.SetLocalPosition(content.LocalPosition() +
                                                  engine::Vector3(0, 100, 0));
                     }},
        BoundsChange{"ContentScaled",
                     [](engine::ui::RectTransform&, engine::ui::RectTransform& content) {
                         content.SetLocalScale({1.0f, 0.5f, 1.0f});
                     }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ScrollView, TheWheelScrollsBySensitivity) {
    scroll->SetScrollSensitivity(30.0f);
    // A negative wheel delta moves the content up, towards the end of the list: -2 times 30 gives
    // +60.
    scroll->OnScroll({0, -2});
    EXPECT_FLOAT_EQ(Y(), 60.0f);
}

}  // namespace
