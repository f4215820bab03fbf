/*
 * Tests single tweens: when they start, move and end, how they are killed, and which values they
 * can drive. A test creates tweens through Tweens, advances the engine with RunFrames at 1/60 s a
 * frame, and compares the animated value with the ease worked out by hand. Callbacks write to
 * locals captured by reference, so the order and number of complete and kill events can be
 * checked. ActiveCount shows whether ended tweens have really left the manager.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::Ref;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;
using tweentest::Near;

class TweenTiming : public tweentest::TweenTest {};

TEST_F(TweenTiming, MoveCompletesOnTheTwelfthFrameOfAFifthOfASecond) {
    engine::Transform& cube = Spawn();
    const Vector3 end(3.0f, -6.0f, 1.5f);
    std::vector<std::string> events;
    Ref<Tween> move =
        Tweens::Move(cube, end, 0.2f).OnComplete([&] { events.push_back("complete"); }).OnKill([&] {
            events.push_back("kill");
        });

    // One frame is 1/12 of the duration, and OutQuad gives 1 - (11/12)^2, about 0.16 of the way.
    RunFrames(1);  // created before the tweens ran: the first frame already moves it
    EXPECT_TRUE(Near(cube.Position(), end * engine::Evaluate(Ease::OutQuad, 1.0f / 12.0f)));
    RunFrames(10);
    EXPECT_TRUE(move);
    EXPECT_NE(cube.Position(), end);
    EXPECT_TRUE(events.empty());

    // The twelfth frame ends it: the value is exactly the end, complete comes before kill, and the
    // Ref turns false. The five frames after that must add no further event.
    RunFrames(1);
    EXPECT_EQ(cube.Position(), end);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(move);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    RunFrames(5);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
    engine::Transform& cube = Spawn();
    Tweens::Move(cube, Vector3(4.0f, 0.0f, 0.0f), 0.2f);
    // Half of the time under OutQuad is 1 - 0.5^2 = 0.75 of the way, so x is 3 of 4. A linear
    // default would give 2.
    RunFrames(6);
    EXPECT_NEAR(cube.Position().x, 3.0f, 1e-4f);
}

TEST_F(TweenTiming, TweenStartedFromACallbackFirstMovesNextFrame) {
    engine::Transform& cube = Spawn();
    const Vector3 second(0.0f, 2.0f, 0.0f);
    Tweens::Move(cube, Vector3(1.0f, 0.0f, 0.0f), 0.2f).OnComplete([&] {
        Tweens::Move(cube, second, 0.2f);
    });
    // The second tween is created during frame 12 but does not move in it. It therefore needs
    // frames 13 to 24, and is still short of its end after 11 of them.
    RunFrames(12);
    EXPECT_TRUE(Near(cube.Position(), Vector3(1.0f, 0.0f, 0.0f)));
    RunFrames(11);
    EXPECT_NE(cube.Position(), second);
    RunFrames(1);
    EXPECT_EQ(cube.Position(), second);
}

TEST_F(TweenTiming, StartValueIsTakenWhenTheDelayEnds) {
    engine::Transform& cube = Spawn();
    Tweens::Move(cube, Vector3(6.0f, 0.0f, 0.0f), 0.2f).SetDelay(0.1f).SetEase(Ease::Linear);
    RunFrames(3);
    EXPECT_EQ(cube.Position(), Vector3(0.0f));
    cube.SetPosition(Vector3(2.0f, 0.0f, 0.0f));  // something else moves it while it waits

    RunFrames(3);  // the delay is over: it starts from where the cube is now
    EXPECT_NEAR(cube.Position().x, 2.0f, 1e-4f);
    // Half way from 2 to 6 is 4. Had the start been taken at creation, when x was 0, it would be 3
    // here.
    RunFrames(6);
    EXPECT_NEAR(cube.Position().x, 4.0f, 1e-4f);
    RunFrames(6);
    EXPECT_EQ(cube.Position().x, 6.0f);
}

TEST_F(TweenTiming, IndependentTweensRunWhileTimeIsStopped) {
    engine::Transform& menu = Spawn();
    engine::Transform& cube = Spawn();
    const Vector3 end(0.0f, 5.0f, 0.0f);
    engine::Time::SetTimeScale(0.0f);
    // SetUpdate(true) makes this tween ignore the time scale. The other one gets no time at a
    // scale of 0, so it neither moves nor ends and is the one still active.
    Tweens::Move(menu, end, 0.2f).SetUpdate(true);
    Tweens::Move(cube, end, 0.2f);
    RunFrames(12);
    EXPECT_EQ(menu.Position(), end);
    EXPECT_EQ(cube.Position(), Vector3(0.0f));
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTiming, PausedTweenHoldsUntilPlayed) {
    engine::Transform& cube = Spawn();
    Tween& move = Tweens::Move(cube, Vector3(6.0f, 0.0f, 0.0f), 0.2f).SetEase(Ease::Linear);
    RunFrames(6);
    move.Pause();
    EXPECT_FALSE(move.IsPlaying());
    // Longer than the whole tween, so time that leaked through the pause would carry it to the
    // end. After Play it needs just the 6 frames it had left.
    RunFrames(30);
    EXPECT_NEAR(cube.Position().x, 3.0f, 1e-4f);
    move.Play();
    RunFrames(6);
    EXPECT_EQ(cube.Position().x, 6.0f);
}

class TweenKill : public tweentest::TweenTest {};

TEST_F(TweenKill, KillStopsWhereItIsOrJumpsToTheEnd) {
    struct Case {
        bool complete;
        float x;
        std::vector<std::string> events;
    };
    // Killed at half time, a linear move to 6 is at 3. Kill(true) puts it at 6 and reports
    // complete before kill.
    const Case cases[] = {
        {false, 3.0f, {"kill"}},
        {true, 6.0f, {"complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete ? "complete" : "stop");
        engine::Transform& cube = Spawn();
        std::vector<std::string> events;
        Ref<Tween> move = Tweens::Move(cube, Vector3(6.0f, 0.0f, 0.0f), 0.2f)
                              .SetEase(Ease::Linear)
                              .OnComplete([&] { events.push_back("complete"); })
                              .OnKill([&] { events.push_back("kill"); });
        RunFrames(6);
        move->Kill(c.complete);
        EXPECT_FALSE(move);
        EXPECT_NEAR(cube.Position().x, c.x, 1e-4f);
        // Enough frames for a full run: a tween that was still alive would move the cube or repeat
        // its events.
        RunFrames(12);
        EXPECT_NEAR(cube.Position().x, c.x, 1e-4f);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(TweenKill, KillByTargetEndsOnlyThatObjectsTopLevelTweens) {
    engine::Transform& a = Spawn();
    engine::Transform& b = Spawn();
    Tweens::Move(a, Vector3(1.0f, 0.0f, 0.0f), 0.2f);
    Tweens::Scale(a, 2.0f, 0.2f);
    Tweens::Move(b, Vector3(0.0f, 1.0f, 0.0f), 0.2f);
    // Nested tweens belong to their sequence: killing by target does not reach them.
    Tweens::CreateSequence().AppendInterval(0.1f).Append(
        Tweens::LocalMove(a, Vector3(0.0f, 0.0f, 4.0f), 0.1f));
    RunFrames(2);

    // Four tweens are active: two on a, one on b and the sequence. The kill takes the first two,
    // although the sequence also holds a move of a.
    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    const Vector3 stoppedScale = a.LocalScale();
    RunFrames(12);
    EXPECT_EQ(a.LocalScale(), stoppedScale);
    // The sequence's move, from 0.1 s to 0.2 s, is over by frame 14. It sets all three axes, so
    // the x left behind by the killed move returns to 0.
    EXPECT_EQ(a.Position(), Vector3(0.0f, 0.0f, 4.0f));
    EXPECT_EQ(b.Position(), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(Tweens::Kill(&a), 0);
}

TEST_F(TweenKill, KillAllRunsEveryOnKillOnce) {
    int kills = 0;
    for (int i = 0; i < 5; ++i)
        Tweens::Move(Spawn(), Vector3(1.0f), 0.5f).OnKill([&] { ++kills; });
    RunFrames(1);
    // The second call finds nothing to end and returns 0. The counter is read one frame later, so
    // an OnKill that ran again would show up.
    EXPECT_EQ(Tweens::KillAll(), 5);
    EXPECT_EQ(Tweens::KillAll(), 0);
    RunFrames(1);
    EXPECT_EQ(kills, 5);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Destroys its object in LateUpdate of the given frame: the memory is gone before the tweens
// run again.
class DestroyAtFrame : public engine::Component {
public:
    explicit DestroyAtFrame(int frame) : m_frame(frame) {}
    void LateUpdate() override {
        // The frame is an absolute FrameCount, not a number of frames after creation, and it must
        // match exactly: a frame already past would never destroy the object.
        if (engine::Time::FrameCount() == m_frame) engine::Destroy(GetGameObject());
    }
    // Driven by a tween through a raw pointer, so a getter or setter called after the object is
    // gone would use freed memory.
    float glow = 0.0f;

private:
    int m_frame;
};

TEST_F(TweenKill, TweensOfADestroyedObjectDieWithoutTouchingIt) {
    engine::Transform& cube = Spawn();
    // Frame 9 is the tenth frame. The tweens on the cube last 0.5 s, or 30 frames, so they are
    // under way when the object goes and none may report complete.
    auto& doomed = cube.GetGameObject().AddComponent<DestroyAtFrame>(9);
    int completes = 0;
    int kills = 0;
    auto count = [&](Tween& t) -> Tween& {
        return t.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    };
    count(Tweens::Move(cube, Vector3(5.0f), 0.5f));
    count(Tweens::RotateAdd(cube, Vector3(0.0f, 360.0f, 0.0f), 0.5f));
    DestroyAtFrame* glowing = &doomed;
    // The lambdas hold only a pointer, which tells the manager nothing about its lifetime. Passing
    // the object as the last argument ties the tween to it.
    count(Tweens::To<float>([glowing] { return glowing->glow; },
                            [glowing](float v) { glowing->glow = v; }, 1.0f, 0.5f,
                            &cube.GetGameObject()));
    // Only the innermost tween targets the cube: the loss must reach the outer sequence.
    count(Tweens::CreateSequence().AppendInterval(0.05f).Append(
        Tweens::CreateSequence().Append(Tweens::Scale(cube, 3.0f, 0.5f))));
    // A paused tween does not advance, yet it must notice the loss as well. With it the expected
    // kills are five: move, rotation, To, outer sequence and this one.
    count(Tweens::LocalMove(cube, Vector3(1.0f), 0.5f)).Pause();

    RunFrames(40);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 5);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenKill, ThrowingCallbacksAreLoggedAndTheTweenStillEnds) {
    engine::Transform& cube = Spawn();
    int kills = 0;
    Tweens::Move(cube, Vector3(1.0f), 0.1f)
        .OnComplete([] { throw std::runtime_error("boom"); })
        .OnKill([&] { ++kills; });
    float value = 0.0f;
    Tweens::To<float>([&] { return value; },
                      [&](float v) {
                          // Linear over 12 frames, the value is about 0.58 at frame 7 and the
                          // setter throws. The single log line below shows that the tween ends
                          // there and does not try again on each frame.
                          if (v > 0.5f) throw std::runtime_error("bad value");
                          value = v;
                      },
                      1.0f, 0.2f)
        .SetEase(Ease::Linear)
        .OnKill([&] { ++kills; });

    RunFrames(20);
    // A throwing OnComplete comes after the last value has been set, and OnKill still runs, so
    // both tweens are counted in kills.
    EXPECT_EQ(cube.Position(), Vector3(1.0f));
    EXPECT_EQ(log.Count("std::runtime_error: boom"), 1);
    EXPECT_EQ(log.Count("std::runtime_error: bad value"), 1);
    EXPECT_LE(value, 0.5f);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

class TweenValues : public tweentest::TweenTest {};

TEST_F(TweenValues, MaterialColourReachesItsEnd) {
    engine::Material material;
    const engine::Color end{1.0f, 0.0f, 0.5f, 0.0f};
    Tweens::Color(material, end, 0.25f);
    // The material starts out white and opaque: green and alpha go from 1 to 0 and reach 0.36,
    // blue goes from 1 to 0.5 and reaches 0.68.
    RunFrames(6);  // OutQuad at 0.4 is 0.64
    EXPECT_NEAR(material.color.g, 0.36f, 1e-4f);
    EXPECT_NEAR(material.color.b, 0.68f, 1e-4f);
    EXPECT_NEAR(material.color.a, 0.36f, 1e-4f);
    RunFrames(9);
    EXPECT_EQ(material.color, end);
}

TEST_F(TweenValues, ToDrivesAnyValueThroughItsSetter) {
    engine::Vector4 value(0.0f);
    const engine::Vector4 end(1.0f, -2.0f, 4.0f, 8.0f);
    Tweens::To<engine::Vector4>([&] { return value; }, [&](engine::Vector4 v) { value = v; }, end,
                                0.1f)
        .SetEase(Ease::Linear);
    RunFrames(3);
    EXPECT_NEAR(value.w, 4.0f, 1e-4f);
    RunFrames(3);
    EXPECT_EQ(value, end);
}

TEST_F(TweenValues, ToWithoutASetterIsDeadAtOnce) {
    float value = 0.0f;
    Ref<Tween> tween = Tweens::To<float>([&] { return value; }, nullptr, 1.0f, 0.1f);
    // The Ref is already false before any frame runs. A caller has to expect a dead tween from bad
    // arguments, as they are logged and not thrown.
    EXPECT_FALSE(tween);
    EXPECT_EQ(log.Count("Tween: To needs both a getter and a setter"), 1);
    RunFrames(10);
    EXPECT_EQ(value, 0.0f);
}

// Creates the engine's first tween from inside a module's frame step.
class TweensFromAModule : public engine::EngineModule {
public:
    explicit TweensFromAModule(engine::Transform& cube) : m_cube(cube) {}
    void BeforeUpdate() override {
        // m_started keeps this to one tween. The cube is held as a Ref and tested first, so the
        // module does nothing if the object has gone.
        if (m_cube && !m_started) Tweens::Move(*m_cube, Vector3(0.0f, 0.0f, 2.0f), 0.2f);
        m_started = true;
    }

private:
    Ref<engine::Transform> m_cube;
    bool m_started = false;
};

// Does nothing itself: it only stands after TweensFromAModule in the module list, so that the list
// grows in the middle of a walk and not at its end.
class IdleModule : public engine::EngineModule {};

TEST_F(TweenTiming, ManagerAddedOnFirstUseRunsThatSameFrame) {
    engine::Transform& cube = Spawn();
    // Added while the engine walks its modules, with more modules after the one adding it.
    Engine().AddModule<TweensFromAModule>(cube);
    Engine().AddModule<IdleModule>();
    // The test means something only if no tween has been created yet, because the first one brings
    // the manager into being.
    ASSERT_EQ(engine::TweenManager::Current(), nullptr);
    // 0.2 s is exactly 12 frames. A manager that joined the walk one frame late would leave the
    // cube short of its end.
    RunFrames(12);
    ASSERT_NE(engine::TweenManager::Current(), nullptr);
    EXPECT_EQ(cube.Position(), Vector3(0.0f, 0.0f, 2.0f));
}

}  // namespace
