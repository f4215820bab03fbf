/*
 * Drives an Animator through a chain of clips and reads the results off the objects it moves.
 * SetUp builds a small hierarchy and a controller made by Sequence, which rests in Idle and goes
 * one clip further on a GoOn trigger. The tests set triggers, run a fixed number of frames of 1/60
 * second, then look at the state name, the plank's angle or the glow's active flag.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::Vector3;

// A barrier whose plank swings open in two steps of one second each, its glow going out at the
// end of the second.
class AnimatorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& barrier = World().CreateGameObject("Barrier");
        plank = &World().CreateGameObject("Plank", &barrier.GetTransform()).GetTransform();
        glow = &World().CreateGameObject("Glow", plank);
        AnimationClip half{"Half",
                           {{"Plank",
                             AnimatedProperty::LocalEulerAngles,
                             {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 45}}}}}};
        // Paths are relative to the object that holds the Animator, so Plank/Glow is the plank's
        // child. An Active track keeps its value in x: 1 is active, 0 is not.
        AnimationClip full{
            "Full",
            {{"Plank",
              AnimatedProperty::LocalEulerAngles,
              {{0.0f, {0, 0, 45}}, {1.0f, {0, 0, 90}}}},
             {"Plank/Glow", AnimatedProperty::Active, {{0.0f, {1, 0, 0}}, {1.0f, {0, 0, 0}}}}}};
        animator = &barrier.AddComponent<Animator>();
        animator->SetController(AnimatorController::Sequence("GoOn", {half, full}));
        RunFrames(1);
    }

    float PlankAngle() const { return plank->LocalEulerAngles().z; }

    engine::Transform* plank = nullptr;
    engine::GameObject* glow = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EachTriggerPlaysTheNextClipWithGameTime) {
    RunFrames(30);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_NEAR(PlankAngle(), 0.0f, 1e-3f);

    animator->SetTrigger("GoOn");
    RunFrames(30);  // the frame that takes the trigger starts the clip, then 29 more frames
    EXPECT_EQ(animator->CurrentStateName(), "Half");
    // The clip is 29/60 of a second into a swing of 45 degrees: 21.75.
    EXPECT_NEAR(PlankAngle(), 45.0f * 29.0f / 60.0f, 0.05f);
    RunFrames(60);
    EXPECT_NEAR(PlankAngle(), 45.0f, 1e-3f) << "a finished clip holds its last pose";
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_TRUE(glow->ActiveSelf());

    animator->SetTrigger("GoOn");
    // One frame takes the trigger and 60 play the full second, which reaches the last key.
    RunFrames(61);
    EXPECT_EQ(animator->CurrentStateName(), "Full");
    EXPECT_NEAR(PlankAngle(), 90.0f, 1e-3f);
    EXPECT_FALSE(glow->ActiveSelf());
}

// Of 61 frames, 60 advance the clip: one second of frames at half speed is 0.5 s of clip time, and
// half of 45 degrees is 22.5.
TEST_F(AnimatorTest, TimeScaleSlowsTheClip) {
    engine::Time::SetTimeScale(0.5f);
    animator->SetTrigger("GoOn");
    RunFrames(61);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(PlankAngle(), 22.5f, 0.05f);
}

// A trigger that no transition uses is not consumed: it stays set and leaves the state alone.
TEST_F(AnimatorTest, ATriggerWithoutATransitionWaits) {
    animator->SetTrigger("Close");
    RunFrames(10);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_TRUE(animator->IsTriggerSet("Close"));
}

TEST_F(AnimatorTest, ReactivatedObjectReturnsToItsFirstPoseAndRests) {
    animator->SetTrigger("GoOn");
    RunFrames(61);
    animator->SetTrigger("GoOn");
    RunFrames(61);
    // The glow must be off here, or the last check would prove nothing.
    ASSERT_FALSE(glow->ActiveSelf());
    animator->SetTrigger("GoOn");  // pending, then forgotten as the object leaves

    // No frame runs between the two calls, so the reset cannot depend on a frame spent inactive.
    // It covers the state, the pending trigger and the animated values.
    animator->GetGameObject().SetActive(false);
    animator->GetGameObject().SetActive(true);
    RunFrames(5);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->IsTriggerSet("GoOn"));
    EXPECT_NEAR(PlankAngle(), 0.0f, 1e-3f);
    EXPECT_TRUE(glow->ActiveSelf());
}

TEST_F(AnimatorTest, TransitionsThatWaitForTheEndLetTheClipFinish) {
    AnimatorController c = AnimatorController::Sequence(
        "GoOn", {
                    AnimationClip{"Half",
                                  {{"Plank",
                                    AnimatedProperty::LocalPosition,
                                    {{0.0f, {0, 0, 0}}, {1.0f, {0, 2, 0}}}}}},
                    AnimationClip{"Back",
                                  {{"Plank",
                                    AnimatedProperty::LocalPosition,
                                    {{0.0f, {0, 2, 0}}, {0.5f, {0, 0, 0}}}}}},
                });
    // The second transition, from Half to Back, is the one that waits; the first still starts at
    // once.
    c.transitions[1].waitForEnd = true;
    animator->SetController(c);
    animator->SetTrigger("GoOn");
    RunFrames(2);
    animator->SetTrigger("GoOn");
    RunFrames(30);
    // Half has played 31/60 s of its one second, so the second trigger is still waiting. After 40
    // more frames the second is over and the transition has been taken.
    EXPECT_EQ(animator->CurrentStateName(), "Half");
    RunFrames(40);
    EXPECT_EQ(animator->CurrentStateName(), "Back");
}

}  // namespace
