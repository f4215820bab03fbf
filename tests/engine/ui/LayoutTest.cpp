/*
 * Checks where rectangles end up for given anchors, pivots and sizes, and how changes travel from
 * parent to child. Nodes are built directly in the test world, changed through their
 * RectTransform, and compared by world corners, of which index 0 is the lower left and index 2 the
 * upper right. The later tests cover when an image mesh is rebuilt and how a canvas scales its
 * reference size to the screen.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessBackend.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;
using uitest::CreateNode;
using uitest::Rt;

// Compares x and y within a thousandth and ignores z.
void ExpectNear2(Vector2 expected, Vector3 actual) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Anchors and pivot are fractions of the parent and of the rectangle itself. The last two vectors
// are the expected world corners.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 lowerLeft, upperRight;
};

class AnchorLayout : public testsupport::EngineTest,
                     public ::testing::WithParamInterface<AnchorCase> {};

// The parent is 400 x 200 around its centre at the origin: its corners are (-200, -100) and
// (200, 100).
TEST_P(AnchorLayout, PlacesTheRectangleRelativeToItsParent) {
    const AnchorCase& c = GetParam();
    auto& parent = CreateNode(World(), "Parent", nullptr, {400, 200});
    auto& child = CreateNode(World(), "Child", &parent.GetTransform(), {0, 0});
    RectTransform& rt = Rt(child);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);

    const auto corners = rt.WorldCorners();
    ExpectNear2(c.lowerLeft, corners[0]);
    ExpectNear2(c.upperRight, corners[2]);
    // The local rectangle is measured from the pivot, so its left edge lies pivot.x widths to the
    // left of zero.
    EXPECT_NEAR(rt.Rect().x, -c.pivot.x * rt.Rect().width, 1e-3f);
    // Setting size, pivot and anchors must leave the anchored position reading back exactly as it
    // was given.
    EXPECT_EQ(rt.AnchoredPosition(), c.anchoredPosition);
}

// The size is the anchor span plus sizeDelta, and the pivot sits at anchoredPosition from the
// matching point of that span. In StretchWithOffset the anchors span x -100 to 100 and y -100 to
// 100, so the size is 200 x 150. Pivot (0, 1) refers to the point (-100, 100), which moves by (20,
// -10) to (-80, 90). That is the upper-left corner, so the rectangle reaches from (-80, -60) to
// (120, 90).
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorLayout,
    ::testing::Values(
        AnchorCase{"CentrePoint",
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {100, 50},
                   {-50, -25},
                   {50, 25}},
        AnchorCase{
            "BottomLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80}, {-90, -30}},
        AnchorCase{
            "TopRightPivot", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {145, 45}, {195, 95}},
        AnchorCase{
            "StretchInset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {-190, -90}, {190, 90}},
        AnchorCase{
            "BottomStrip", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {-40, 30}, {-180, -90}, {180, -60}},
        AnchorCase{"PivotMovesRect",
                   {.5f, .5f},
                   {.5f, .5f},
                   {1, 0},
                   {0, 0},
                   {100, 50},
                   {-100, 0},
                   {0, 50}},
        AnchorCase{"StretchWithOffset",
                   {.25f, 0},
                   {.75f, 1},
                   {0, 1},
                   {20, -10},
                   {0, -50},
                   {-80, -60},
                   {120, 90}}),
    [](const auto& p) { return std::string(p.param.name); });

class RectLayout : public testsupport::EngineTest {};

// Counts the dimension changes its rectangle reports.
class DimensionWatcher : public engine::ui::UIBehaviour {
public:
    int changes = 0;
    void OnRectTransformDimensionsChange() override { ++changes; }
};

TEST_F(RectLayout, ParentResizeReachesStretchedDescendants) {
    auto& parent = CreateNode(World(), "Parent", nullptr, {400, 200});
    auto& stretched = CreateNode(World(), "Stretched", &parent.GetTransform(), {0, 0});
    Rt(stretched).SetAnchors({0, 0}, {1, 1});
    auto& corner = CreateNode(World(), "Corner", &stretched.GetTransform(), {20, 20});
    Rt(corner).SetAnchors({1, 1}, {1, 1});
    Rt(corner).SetPivot({1, 1});
    // Added after the anchors are set, so that only the later resize of the parent is counted.
    auto& watcher = stretched.AddComponent<DimensionWatcher>();
    auto& fixed = CreateNode(World(), "Fixed", &parent.GetTransform(), {30, 30});
    auto& fixedWatcher = fixed.AddComponent<DimensionWatcher>();

    Rt(parent).SetSizeDelta({600, 300});

    EXPECT_FLOAT_EQ(Rt(stretched).Rect().width, 600.0f);
    EXPECT_EQ(watcher.changes, 1);
    // The corner node is two levels down: its anchor follows the stretched node, which follows the
    // parent. Its upper-right corner must therefore reach half of 600 x 300.
    ExpectNear2({300, 150}, Rt(corner).WorldCorners()[2]);
    // A point-anchored child keeps its size: nothing to tell it.
    EXPECT_EQ(fixedWatcher.changes, 0);
}

TEST_F(RectLayout, MovingThroughTheTransformMovesTheAnchoredPosition) {
    auto& parent = CreateNode(World(), "Parent", nullptr, {400, 200});
    auto& child = CreateNode(World(), "Child", &parent.GetTransform(), {50, 50});
    Rt(child).SetAnchors({0, 0}, {0, 0});
    parent.GetTransform().SetLocalPosition({1000, 500, 0});

    child.GetTransform().SetPosition({1000, 500, 0});  // the parent's centre
    // The anchor is the parent's lower-left corner, and the centre of a 400 x 200 parent is (200,
    // 100) away from it.
    EXPECT_NEAR(Rt(child).AnchoredPosition().x, 200.0f, 1e-3f);
    EXPECT_NEAR(Rt(child).AnchoredPosition().y, 100.0f, 1e-3f);

    // Re-parented keeping its world position, it keeps its world corners too.
    auto& other = CreateNode(World(), "Other", nullptr, {100, 100}, {-300, 0});
    const auto before = Rt(child).WorldCorners();
    // The anchors now refer to a parent of another size and place, so the anchored position has to
    // be worked out anew to keep the corners still.
    child.GetTransform().SetParent(&other.GetTransform(), true);
    ExpectNear2(Vector2(before[0]), Rt(child).WorldCorners()[0]);
}

TEST_F(RectLayout, ResizingRebuildsTheMeshButMovingDoesNot) {
    auto& canvas = uitest::CreateCanvas(World(), "Canvas");
    auto& node = CreateNode(World(), "Image", &canvas.GetTransform(), {100, 100});
    auto& image = node.AddComponent<engine::ui::Image>();
    // The mesh is built on demand, so this call forces the first build before the count is taken.
    image.Vertices();
    const int built = image.RebuildCount();

    // Vertices are relative to the pivot, so a move leaves them valid.
    Rt(node).SetAnchoredPosition({300, 40});
    image.Vertices();
    EXPECT_EQ(image.RebuildCount(), built);

    Rt(node).SetSizeDelta({120, 100});
    image.Vertices();
    EXPECT_EQ(image.RebuildCount(), built + 1);

    image.SetColor({1, 0, 0, 1});
    // The colour change only marks the mesh as outdated; the rebuild waits for the next request.
    EXPECT_TRUE(image.VerticesDirty());
}

struct ScaleCase {
    int width, height;
    float match;
    float scale;
};

class CanvasScale : public testsupport::EngineTest,
                    public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, CoversTheScreenAtTheScaledReference) {
    const ScaleCase c = GetParam();
    // The cast is unchecked and relies on the test engine running on the headless backend. The
    // frame that follows runs with the new size before the canvas is created.
    static_cast<engine::HeadlessBackend&>(Engine().GetBackend()).SetSize(c.width, c.height);
    RunFrames(1);
    auto& canvas = uitest::CreateCanvas(World(), "Canvas");
    canvas.SetMatchWidthOrHeight(c.match);
    // No frame runs after the match value changes, so the canvas is told to recompute its
    // rectangle here.
    canvas.UpdateScreenRect();

    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
    const auto corners = Rt(canvas.GetGameObject()).WorldCorners();
    // Whatever the scale, the canvas must cover the screen exactly, with the origin in the
    // lower-left corner.
    ExpectNear2({0, 0}, corners[0]);
    ExpectNear2({static_cast<float>(c.width), static_cast<float>(c.height)}, corners[2]);
}

// The results fit a reference of 1080 x 1920. A match of 0 takes the width ratio and 1 the height
// ratio. For 1080 x 960 these are 1 and 0.5, and a match of 0.5 gives their geometric mean, about
// 0.707, not the average 0.75.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasScale,
                         ::testing::Values(ScaleCase{540, 960, 0.0f, 0.5f},
                                           ScaleCase{540, 960, 1.0f, 0.5f},
                                           ScaleCase{1080, 960, 0.0f, 1.0f},
                                           ScaleCase{1080, 960, 1.0f, 0.5f},
                                           ScaleCase{1080, 960, 0.5f, 0.70710678f}));

TEST_F(RectLayout, CanvasChildrenAreInScreenPixels) {
    auto& canvas = uitest::CreateCanvas(World(), "Canvas");
    auto& node = CreateNode(World(), "Box", &canvas.GetTransform(), {200, 100}, {100, 200});
    const auto corners = Rt(node).WorldCorners();
    // At scale 0.5 on a 540 x 960 screen the box centre is (270, 480) + (50, 100) = (320, 580),
    // and its size is 100 x 50 pixels.
    ExpectNear2({270, 555}, corners[0]);
    ExpectNear2({370, 605}, corners[2]);
}

}  // namespace
