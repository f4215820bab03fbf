/*
 * Drives the event system with simulated mouse and touch input and checks which objects receive
 * clicks, enter, exit and drag events. The Events fixture builds buttons whose listeners append to
 * clicks, while recorders append to journal, so both lists show results in delivery order. The
 * Dragging fixture adds a scroll view on top of that to tell a drag from a tap. Positions are
 * given in canvas reference units and turned into screen pixels by ScreenOf, but drag offsets are
 * added afterwards and are therefore pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/EventRecorder.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::Transform;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::Image;
using uitest::ScreenOf;

// Counts its own frames: a hidden panel must keep running.
class FrameCounter : public engine::Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
};

// Shared fixture: the button listeners and recorders hold on to this object or its journal, so
// both lists collect results from the whole scene of one test.
class Events : public uitest::UITest {
protected:
    // Creates a node with an Image, which is the raycast target, and a Button that reacts to the
    // hit. Later siblings lie on top, so the order of calls decides which of two overlapping
    // buttons is clicked.
    Button& MakeButton(engine::GameObject& parent, const std::string& name, Vector2 pos = {0, 0},
                       Vector2 size = {300, 150}) {
        auto& go = Node(name, parent, size, pos);
        go.AddComponent<Image>();
        auto& button = go.AddComponent<Button>();
        // The name is captured by value because the parameter may refer to a temporary that is
        // gone once this call returns, while the listener runs much later.
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    uitest::EventRecorder& Record(engine::GameObject& go) {
        return go.AddComponent<uitest::EventRecorder>(journal);
    }
    // Matches whole entries, so the argument needs both parts, as in "Row:down".
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }

    std::vector<std::string> clicks;
    std::vector<std::string> journal;
};

TEST_F(Events, PressAndReleaseOverAButtonClicksItOnce) {
    auto& canvas = MakeCanvas().GetGameObject();
    MakeButton(canvas, "Play");
    MouseDown(ScreenOf({0, 0}));
    EXPECT_TRUE(clicks.empty());
    // The release is 10 units off the press point but still inside the 300 x 150 button, so it has
    // to count as a click on it.
    MouseUp(ScreenOf({10, 10}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    // The extra frames would reveal a click that is delivered again while no new input arrives.
    RunFrames(3);
    EXPECT_EQ(clicks.size(), 1u);
}

// The buttons span -450 to -150 and 150 to 450, so the press and the release hit different ones.
// Neither may be clicked: a click needs both halves on the same button.
TEST_F(Events, ReleaseAwayFromThePressedButtonDoesNotClick) {
    auto& canvas = MakeCanvas().GetGameObject();
    MakeButton(canvas, "Left", {-300, 0});
    MakeButton(canvas, "Right", {300, 0});
    MouseDown(ScreenOf({-300, 0}));
    MouseUp(ScreenOf({300, 0}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Events, PressAndReleaseInOneFrameClicks) {
    auto& canvas = MakeCanvas().GetGameObject();
    MakeButton(canvas, "Play");
    // Both events are injected before the single frame runs, so the press must be remembered while
    // the release is handled within the same frame.
    Inject(engine::InputEvent::Type::PointerDown, ScreenOf({0, 0}));
    Inject(engine::InputEvent::Type::PointerUp, ScreenOf({0, 0}));
    RunFrames(1);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(Events, ATapWorksTheSameWay) {
    auto& canvas = MakeCanvas().GetGameObject();
    MakeButton(canvas, "Play");
    TouchDown(3, ScreenOf({0, 0}));
    EXPECT_TRUE(events->IsPointerOverGameObject(3));
    // Without an id the query asks about the mouse, which has not touched the button; finger 3 is
    // tracked separately.
    EXPECT_FALSE(events->IsPointerOverGameObject());
    TouchUp(3, ScreenOf({0, 0}));
    EXPECT_EQ(clicks.size(), 1u);
    // The lifted finger still counts as over the UI in the frame it was lifted.
    EXPECT_TRUE(events->IsPointerOverGameObject(3));
    RunFrames(1);
    EXPECT_FALSE(events->IsPointerOverGameObject(3));
}

// With blocking off, the click falls through Front to the larger button behind it. The panel stays
// active all the while, so its counter must advance by exactly five in five frames, and switching
// the group back on makes Front clickable again.
TEST_F(Events, AHiddenGroupTakesNoHitsAndItsPanelKeepsRunning) {
    auto& canvas = MakeCanvas().GetGameObject();
    MakeButton(canvas, "Behind", {0, 0}, {1000, 1000});
    auto& panel = Node("Panel", canvas, {800, 800});
    auto& group = panel.AddComponent<engine::ui::CanvasGroup>();
    auto& counter = panel.AddComponent<FrameCounter>();
    MakeButton(panel, "Front");

    group.SetAlpha(0.0f);
    group.SetBlocksRaycasts(false);
    Click(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Behind"});
    // The baseline is taken after the click so that frames run by the click itself are not
    // counted.
    const int frames = counter.frames;
    RunFrames(5);
    EXPECT_EQ(counter.frames, frames + 5);

    group.SetAlpha(1.0f);
    group.SetBlocksRaycasts(true);
    Click(ScreenOf({0, 0}));
    EXPECT_EQ(clicks.back(), "Front");
}

// Alpha alone does not switch off hits: an invisible group keeps taking them until
// SetBlocksRaycasts(false) is called.
TEST_F(Events, TransparentButBlockingGroupStillTakesHits) {
    auto& canvas = MakeCanvas().GetGameObject();
    auto& panel = Node("Panel", canvas, {800, 800});
    panel.AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.0f);
    MakeButton(panel, "Front");
    Click(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Front"});
}

// Two objects cover Behind for different reasons: Decoration is drawn but is no raycast target,
// and Off is inactive. The click has to pass both.
TEST_F(Events, NonTargetsAndInactiveObjectsLetThePointerThrough) {
    auto& canvas = MakeCanvas().GetGameObject();
    MakeButton(canvas, "Behind", {0, 0}, {1000, 1000});
    auto& decoration = Node("Decoration", canvas, {800, 800});
    decoration.AddComponent<Image>().SetRaycastTarget(false);
    Button& off = MakeButton(canvas, "Off");
    off.GetGameObject().SetActive(false);

    Click(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Behind"});
}

// OnLow is created last, yet OnHigh wins at first because sorting order 1 beats 0; the order
// between canvases comes before creation order. Raising Low to 2 reverses the result.
TEST_F(Events, TheTopmostCanvasWins) {
    auto& low = MakeCanvas(0, "Low").GetGameObject();
    auto& high = MakeCanvas(1, "High").GetGameObject();
    MakeButton(high, "OnHigh");
    MakeButton(low, "OnLow");
    Click(ScreenOf({0, 0}));
    EXPECT_EQ(clicks.back(), "OnHigh");

    low.GetComponent<engine::ui::Canvas>()->SetSortingOrder(2);
    Click(ScreenOf({0, 0}));
    EXPECT_EQ(clicks.back(), "OnLow");
}

TEST_F(Events, WithinACanvasTheLastDrawnWins) {
    auto& canvas = MakeCanvas().GetGameObject();
    Button& first = MakeButton(canvas, "First");
    MakeButton(canvas, "Second");
    Click(ScreenOf({0, 0}));
    EXPECT_EQ(clicks.back(), "Second");
    // Becoming the last sibling puts First on top of Second without creating anything anew.
    first.GetTransform().SetAsLastSibling();
    Click(ScreenOf({0, 0}));
    EXPECT_EQ(clicks.back(), "First");
}

// Icon has an Image but no handler, and Row has handlers but no Image. The hit lands on Icon and
// the events climb to Row, once each.
TEST_F(Events, EventsGoToTheNearestHandlerUpTheTree) {
    auto& canvas = MakeCanvas().GetGameObject();
    auto& row = Node("Row", canvas, {600, 200});
    Record(row);
    Node("Icon", row, {100, 100}).AddComponent<Image>();
    Click(ScreenOf({0, 0}));
    EXPECT_EQ(Count("Row:down"), 1);
    EXPECT_EQ(Count("Row:click"), 1);
}

TEST_F(Events, EnterAndExitFollowThePointerThroughTheTree) {
    auto& canvas = MakeCanvas().GetGameObject();
    auto& panel = Node("Panel", canvas, {800, 400});
    panel.AddComponent<Image>();
    Record(panel);
    auto& a = Node("A", panel, {200, 200}, {-200, 0});
    a.AddComponent<Image>();
    Record(a);
    auto& b = Node("B", panel, {200, 200}, {200, 0});
    b.AddComponent<Image>();
    Record(b);

    MouseMove(ScreenOf({-200, 0}));
    // Enter is reported from the innermost object outwards, so A comes before its parent Panel.
    EXPECT_EQ(journal, (std::vector<std::string>{"A:enter", "Panel:enter"}));
    journal.clear();
    MouseMove(ScreenOf({200, 0}));
    // Panel is an ancestor of both A and B, so the pointer never leaves it and it gets neither
    // exit nor enter.
    EXPECT_EQ(journal, (std::vector<std::string>{"A:exit", "B:enter"}));
    journal.clear();
    // Panel is 400 high and ends at y = 200, so 700 is outside it and the whole chain exits,
    // innermost first.
    MouseMove(ScreenOf({0, 700}));
    EXPECT_EQ(journal, (std::vector<std::string>{"B:exit", "Panel:exit"}));
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

// The hit test keeps its walk of a canvas while nothing in that canvas's tree changes (bodies
// coming and going elsewhere leave it alone). A control joining, hiding in or leaving the tree
// must still reach a pointer resting on the spot.
TEST_F(Events, ARestingPointerFollowsAControlIntoAndOutOfTheCanvas) {
    auto& canvas = MakeCanvas().GetGameObject();
    auto& elsewhere = World().CreateGameObject("Elsewhere", nullptr,
                                               std::make_unique<engine::ui::RectTransform>());
    // Right under the pointer, yet outside any canvas: only the canvas's walk decides.
    elsewhere.GetTransform().SetLocalPosition({ScreenOf({0, 0}), 0.0f});
    Button& button = MakeButton(elsewhere, "Moved");
    Transform& moved = button.GetTransform();
    MouseMove(ScreenOf({0, 0}));
    ASSERT_FALSE(events->IsPointerOverGameObject()) << "outside any canvas";

    // Passing false keeps the local position, so the button's (0, 0) now means the canvas centre,
    // right where the pointer rests. No mouse event follows: the next frame alone has to notice
    // the change.
    moved.SetParent(&canvas.GetTransform(), false);
    RunFrames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject()) << "joined the canvas";
    button.GetGameObject().SetActive(false);
    RunFrames(1);
    EXPECT_FALSE(events->IsPointerOverGameObject()) << "hidden";
    button.GetGameObject().SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject()) << "shown again";
    moved.SetParent(&elsewhere.GetTransform(), false);
    RunFrames(1);
    EXPECT_FALSE(events->IsPointerOverGameObject()) << "left the canvas";
}

// Scene for drags: a 600 x 600 view scrolls a content 2000 high, with a button in the middle where
// the tests press. The button takes the click, while the drag goes to the view above it.
class Dragging : public Events {
protected:
    void SetUp() override {
        Events::SetUp();
        auto& canvas = MakeCanvas().GetGameObject();
        auto& view = Node("View", canvas, {600, 600});
        view.AddComponent<Image>();
        scroll = &view.AddComponent<engine::ui::ScrollRect>();
        auto& content = Node("Content", view, {600, 2000});
        content.AddComponent<Image>();
        scroll->SetContent(&uitest::Rt(content));
        scroll->SetHorizontal(false);
        // Unrestricted movement and no inertia make the content follow the pointer exactly, with
        // no clamping, spring or glide to disturb the expected positions.
        scroll->SetMovementType(engine::ui::ScrollRect::MovementType::Unrestricted);
        scroll->SetInertia(false);
        item = &MakeButton(content, "Item");
        // The recorder sits beside the ScrollRect on the same object, and both receive the drag
        // events.
        Record(view);
        RunFrames(1);
    }
    // The result is in reference units, which are half a screen pixel each here.
    float ContentY() const { return scroll->Content()->AnchoredPosition().y; }

    engine::ui::ScrollRect* scroll = nullptr;
    Button* item = nullptr;
};

TEST_F(Dragging, ADragPastTheThresholdMovesTheScrollView) {
    MouseDown(ScreenOf({0, 0}));
    // This move crosses the threshold, and its 12 pixels are not scrolled. Were the drag measured
    // from the press, 62 pixels would give 124 units instead of 100.
    MouseMove(ScreenOf({0, 0}) + Vector2(0, 12));
    MouseMove(ScreenOf({0, 0}) + Vector2(0, 62));
    // The drag begins where the threshold was crossed and follows from there: 50 pixels are 100
    // reference units.
    EXPECT_NEAR(ContentY(), 100.0f, 1e-3f);
    MouseUp(ScreenOf({0, 0}) + Vector2(0, 62));
    // The button the drag started on is not clicked.
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(Count("View:begin"), 1);
    EXPECT_EQ(Count("View:end"), 1);
}

TEST_F(Dragging, AMoveBelowTheThresholdIsStillATap) {
    MouseDown(ScreenOf({0, 0}));
    // The offset is about 6.7 pixels long, which stays under the default threshold, so the content
    // does not move and the release still clicks.
    MouseMove(ScreenOf({0, 0}) + Vector2(3, 6));
    MouseUp(ScreenOf({0, 0}) + Vector2(3, 6));
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    EXPECT_EQ(Count("View:begin"), 0);
    EXPECT_EQ(clicks, std::vector<std::string>{"Item"});
}

TEST_F(Dragging, TheThresholdIsSettable) {
    events->SetPixelDragThreshold(2);
    MouseDown(ScreenOf({0, 0}));
    // Three pixels would be a tap by default, but they exceed the threshold of 2 set before the
    // press.
    MouseMove(ScreenOf({0, 0}) + Vector2(0, 3));
    EXPECT_EQ(Count("View:begin"), 1);
}

TEST_F(Dragging, AFingerDragsToo) {
    TouchDown(0, ScreenOf({0, 0}));
    TouchMove(0, ScreenOf({0, 0}) + Vector2(0, 20));
    TouchMove(0, ScreenOf({0, 0}) + Vector2(0, 45));
    // The first touch move only starts the drag at 20 pixels; the remaining 25 pixels are 50
    // units.
    EXPECT_NEAR(ContentY(), 50.0f, 1e-3f);
    TouchUp(0, ScreenOf({0, 0}) + Vector2(0, 45));
    EXPECT_EQ(Count("View:end"), 1);
}

}  // namespace
