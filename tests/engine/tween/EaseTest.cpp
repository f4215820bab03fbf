/*
 * Checks the easing curves that map a tween's progress from 0 to 1 to an eased value. A table
 * pairs curves with their value at half time, and the tests add the exact ends, the join in the
 * middle and progress outside the range.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

struct Curve {
    Ease ease;
    const char* name;
    float atHalf;
};

// Mid values of the usual curves; the ends are pinned to 0 and 1 for all of them.
const Curve kCurves[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InSine, "InSine", 0.29289322f},
    {Ease::OutSine, "OutSine", 0.70710678f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
};

TEST(Ease, CurvesAtStartMiddleAndEnd) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_EQ(engine::Evaluate(c.ease, 1.0f), 1.0f);
    }
}

TEST(Ease, InOutCurvesMeetThemselvesAtTheMiddle) {
    for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutBack}) {
        // Samples just either side of 0.5, where the two halves join; a jump there would exceed
        // the tolerance.
        EXPECT_NEAR(engine::Evaluate(e, 0.49999f), engine::Evaluate(e, 0.50001f), 1e-3f);
    }
}

TEST(Ease, ProgressOutsideTheTweenIsClamped) {
    // The progress is clamped, not the result: inside the range OutBack still goes above 1 and
    // InBack below 0.
    EXPECT_EQ(engine::Evaluate(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(engine::Evaluate(Ease::InBack, 1.5f), 1.0f);
}

}  // namespace
