/*
 * Checks which points a polygon collider reports as covered. One L shape is posed four ways and
 * probed twice in world space, once inside and once in its notch; fixture tests then cover the
 * offset and shapes without area. No frame runs between setup and query, so each answer must
 * follow from the current points and transform.
 */
#include <gtest/gtest.h>

#include "engine/physics2d/PolygonCollider2D.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;

struct PoseCase {
    const char* name;
    Vector3 position;
    float rotationZ;
    Vector3 scale;
    Vector2 inside, outside;
};

class PolygonPose : public testsupport::EngineTest,
                    public ::testing::WithParamInterface<PoseCase> {};

// An L-shaped polygon: the unit square [0, 2]² without its upper-right quarter.
TEST_P(PolygonPose, FollowsTheTransform) {
    const PoseCase& c = GetParam();
    auto& go = World().CreateGameObject("Shape");
    go.GetTransform().SetLocalPosition(c.position);
    go.GetTransform().SetLocalEulerAngles({0, 0, c.rotationZ});
    go.GetTransform().SetLocalScale(c.scale);
    auto& poly = go.AddComponent<engine::PolygonCollider2D>();
    poly.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});

    EXPECT_TRUE(poly.OverlapPoint(c.inside));
    EXPECT_FALSE(poly.OverlapPoint(c.outside));
}

// Each pair maps back to one point in an arm and one in the notch. For Rotated, a quarter turn
// takes (x, y) to (-y, x), so (-1.5, 0.5) is local (0.5, 1.5), inside, and (-1.5, 1.5) is local
// (1.5, 1.5), in the notch.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolygonPose,
    ::testing::Values(PoseCase{"Identity", {0, 0, 0}, 0, {1, 1, 1}, {0.5f, 1.5f}, {1.5f, 1.5f}},
                      PoseCase{"Moved", {10, 5, 3}, 0, {1, 1, 1}, {11.5f, 5.5f}, {11.5f, 6.5f}},
                      PoseCase{"Rotated", {0, 0, 0}, 90, {1, 1, 1}, {-1.5f, 0.5f}, {-1.5f, 1.5f}},
                      PoseCase{"Scaled", {0, 0, 0}, 0, {2, 0.5f, 1}, {3.5f, 0.25f}, {3.5f, 0.75f}}),
    [](const auto& p) { return std::string(p.param.name); });

class Polygon : public testsupport::EngineTest {};

TEST_F(Polygon, OffsetShiftsThePoints) {
    auto& poly = World().CreateGameObject("Shape").AddComponent<engine::PolygonCollider2D>();
    poly.SetPoints({{0, 0}, {1, 0}, {0, 1}});
    poly.SetOffset({5, 0});
    EXPECT_TRUE(poly.OverlapPoint({5.2f, 0.2f}));
    EXPECT_FALSE(poly.OverlapPoint({0.2f, 0.2f}));
}

TEST_F(Polygon, DegenerateShapesContainNothing) {
    auto& go = World().CreateGameObject("Shape");
    auto& poly = go.AddComponent<engine::PolygonCollider2D>();
    poly.SetPoints({{0, 0}, {1, 1}});
    EXPECT_FALSE(poly.OverlapPoint({0.5f, 0.5f}));
    poly.SetPoints({{0, 0}, {1, 0}, {0, 1}});
    // A zero x scale flattens the triangle onto the line x = 0 and cannot be inverted; the probe
    // lies on that line and must still miss.
    go.GetTransform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(poly.OverlapPoint({0.0f, 0.2f}));
}

}  // namespace
