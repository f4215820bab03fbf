/*
 * Checks rotation tweens by their orientation partway and at the end. The tests spawn a transform,
 * start a tween, run a fixed number of frames and compare; with 30 frames for 0.5 seconds, a tween
 * of 0.2 seconds takes 12. RotateAdd goes the full angle it is given, while Rotate heads for a
 * target orientation.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::AngleAxis;
using engine::Ease;
using engine::Quaternion;
using engine::QuaternionFromEuler;
using engine::Space;
using engine::Tweens;
using engine::Vector3;
using tweentest::SameRotation;

class Rotation : public tweentest::TweenTest {};

TEST_F(Rotation, RotateAddSpinsTwiceAboutTheAxisOfItsSpace) {
    const Quaternion tilted = QuaternionFromEuler(Vector3(30.0f, 0.0f, 0.0f));
    const Quaternion halfTurn = AngleAxis(180.0f, Vector3(0.0f, 1.0f, 0.0f));
    struct Case {
        Space space;
        Quaternion atHalfTurn;
    };
    // The order of the product picks the axis: halfTurn * tilted turns about the world's y, tilted
    // * halfTurn about the dial's own tilted y.
    const Case cases[] = {
        {Space::World, halfTurn * tilted},
        {Space::Self, tilted * halfTurn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space == Space::World ? "world" : "self");
        engine::Transform& dial = Spawn();
        dial.SetRotation(tilted);
        // InQuad at the middle of the time is a quarter of the angle: 180 of 720 degrees at
        // frame 15 of 30.
        Tweens::RotateAdd(dial, Vector3(0.0f, 720.0f, 0.0f), 0.5f, c.space).SetEase(Ease::InQuad);
        RunFrames(15);
        EXPECT_TRUE(SameRotation(dial.Rotation(), c.atHalfTurn));
        RunFrames(15);
        // 720 degrees are two whole turns, so the dial is back at its tilt.
        EXPECT_TRUE(SameRotation(dial.Rotation(), tilted));
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(Rotation, RotateAddOfAChildTurnsAboutTheWorldAxis) {
    engine::Transform& canvas = Spawn();
    canvas.SetRotation(QuaternionFromEuler(Vector3(0.0f, 90.0f, 0.0f)));
    engine::Transform& dial = World().CreateGameObject("dial", &canvas).GetTransform();
    Tweens::RotateAdd(dial, Vector3(0.0f, 0.0f, 90.0f), 0.2f).SetEase(Ease::Linear);
    RunFrames(12);
    EXPECT_TRUE(SameRotation(dial.Rotation(),
                             AngleAxis(90.0f, Vector3(0.0f, 0.0f, 1.0f)) * canvas.Rotation()));
}

TEST_F(Rotation, RotateTakesTheShortWayRound) {
    engine::Transform& cube = Spawn();
    cube.SetEulerAngles(Vector3(0.0f, 10.0f, 0.0f));
    Tweens::Rotate(cube, Vector3(0.0f, 350.0f, 0.0f), 0.2f).SetEase(Ease::Linear);
    // From 10 to 350 degrees the short way is 20 back through 0, so half time is at 0; the long
    // way would be at 180.
    RunFrames(6);
    EXPECT_TRUE(SameRotation(cube.Rotation(), engine::IdentityRotation()));
    RunFrames(6);
    EXPECT_TRUE(SameRotation(cube.Rotation(), QuaternionFromEuler(Vector3(0.0f, 350.0f, 0.0f))));
}

}  // namespace
