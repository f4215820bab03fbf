/*
 * Tests sequences, which play other tweens one after another, side by side or at a set time on one
 * timeline. Each test builds a sequence through chained calls, steps the engine a counted number
 * of frames and then checks transforms, recorded callbacks, log lines or the number of active
 * tweens. The frame counts rest on a step of 1/60 s, so 0.2 s is 12 frames. A sequence takes no
 * more tweens once it has begun, so its whole timeline is put together before the first RunFrames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::Ref;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;
using tweentest::Near;

class SequenceTest : public tweentest::TweenTest {};

TEST_F(SequenceTest, PopPlaysEachStepFromWhereThePreviousLeftIt) {
    engine::Transform& cube = Spawn();
    cube.SetLocalScale(Vector3(2.0f));
    const Vector3 s = cube.LocalScale();
    // Held as a Ref because the test outlives the sequence: the Ref turns false when the sequence
    // ends, which a plain reference could not show.
    Ref<Sequence> pop = &Tweens::CreateSequence()
                             .Append(Tweens::Scale(cube, s * 1.5f, 0.15f))
                             .Append(Tweens::Scale(cube, s * 0.8f, 0.15f))
                             .Append(Tweens::Scale(cube, s * 1.2f, 0.1f))
                             .Append(Tweens::Scale(cube, s, 0.1f));
    // 0.15 + 0.15 + 0.1 + 0.1 s is 30 frames, with the steps ending after frames 9, 18, 24 and 30.
    // The RunFrames calls below stop at these borders.
    EXPECT_FLOAT_EQ(pop->Duration(), 0.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);

    RunFrames(9);
    EXPECT_TRUE(Near(cube.LocalScale(), s * 1.5f));
    RunFrames(4);  // 4/9 into the second step, from 1.5 s (not from s): OutQuad gives 56/81
    EXPECT_TRUE(Near(cube.LocalScale(), s * (1.5f - 0.7f * 56.0f / 81.0f)));
    RunFrames(5);
    EXPECT_TRUE(Near(cube.LocalScale(), s * 0.8f));
    RunFrames(6);
    EXPECT_TRUE(Near(cube.LocalScale(), s * 1.2f));
    // Frame 29 of 30 must leave the sequence alive. The last frame is then compared exactly, since
    // a finished tween has to land on its end value and not merely near it.
    RunFrames(5);
    EXPECT_TRUE(pop);
    RunFrames(1);
    EXPECT_EQ(cube.LocalScale(), s);
    EXPECT_FALSE(pop);
}

TEST_F(SequenceTest, JoinInsertIntervalAndNestedDelayPlaceTweensOnTheTimeline) {
    engine::Transform& a = Spawn();
    engine::Transform& b = Spawn();
    int calledAtFrame = -1;
    // The timeline is: a moves from 0 to 0.2 s, its joined scale starts with that move and ends at
    // 0.1 s, the interval lasts until 0.3 s, and b waits until 0.35 s and moves until 0.45 s. The
    // inserted callback sits at 0.1 s and does not lengthen anything.
    Sequence& seq =
        Tweens::CreateSequence()
            .Append(Tweens::Move(a, Vector3(6.0f, 0.0f, 0.0f), 0.2f).SetEase(Ease::Linear))
            .Join(Tweens::Scale(a, 3.0f, 0.1f).SetEase(Ease::Linear))
            .AppendInterval(0.1f)
            .InsertCallback(0.1f, [&] { calledAtFrame = engine::Time::FrameCount(); })
            .Append(Tweens::Move(b, Vector3(0.0f, 3.0f, 0.0f), 0.1f)
                        .SetEase(Ease::Linear)
                        .SetDelay(0.05f));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.45f);

    RunFrames(6);
    EXPECT_NEAR(a.Position().x, 3.0f, 1e-4f);
    EXPECT_EQ(a.LocalScale(), Vector3(3.0f));
    // The sixth frame reaches 0.1 s, and FrameCount is 5 during it because the first frame counts
    // as 0.
    EXPECT_EQ(calledAtFrame, 5);
    RunFrames(14);  // 0.33 s: in the interval, then in b's delay
    EXPECT_EQ(a.Position().x, 6.0f);
    EXPECT_EQ(b.Position(), Vector3(0.0f));
    // Frame 24 is 0.4 s, half way through b's move, so y is 1.5 of 3.
    RunFrames(4);
    EXPECT_NEAR(b.Position().y, 1.5f, 1e-4f);
    RunFrames(3);
    EXPECT_EQ(b.Position().y, 3.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, KillingTheSequenceEndsItsTweens) {
    struct Case {
        bool complete;
        std::vector<std::string> events;
    };
    // A plain kill reports only kills, nested tweens first, and skips the callback. A completing
    // kill plays the rest of the timeline in order, callback included, before the sequence reports
    // its own end.
    const Case cases[] = {
        {false, {"a.kill", "b.kill", "seq.kill"}},
        {true,
         {"a.complete", "a.kill", "callback", "b.complete", "b.kill", "seq.complete", "seq.kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete ? "complete" : "stop");
        engine::Transform& cube = Spawn();
        std::vector<std::string> events;
        // Hooks both end events of a tween to the shared list. The name is captured by copy
        // because the callbacks run long after the string passed in is gone.
        auto record = [&](const std::string& name, Tween& t) -> Tween& {
            return t.OnComplete([&events, name] { events.push_back(name + ".complete"); })
                .OnKill([&events, name] { events.push_back(name + ".kill"); });
        };
        Sequence& seq =
            Tweens::CreateSequence()
                .Append(record("a", Tweens::Move(cube, Vector3(1.0f, 0.0f, 0.0f), 0.2f)))
                .AppendCallback([&] { events.push_back("callback"); })
                .Append(record("b", Tweens::Move(cube, Vector3(1.0f, 1.0f, 0.0f), 0.2f)));
        record("seq", seq);
        // 0.1 s is the middle of a: b and the callback have not been reached when the kill comes.
        RunFrames(6);
        seq.Kill(c.complete);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
        if (c.complete) {
            EXPECT_EQ(cube.Position(), Vector3(1.0f, 1.0f, 0.0f));
        }
    }
}

TEST_F(SequenceTest, CallbackKillsItsOwnSequenceAndStartsANewTween) {
    struct Case {
        bool complete;
        Vector3 whenKilled;
        std::vector<std::string> events;
    };
    // In both cases the callback runs at 0.2 s. A plain kill leaves the cube where the first move
    // ended, while a completing kill jumps it through the last move to (9, 9, 9).
    const Case cases[] = {
        {false, Vector3(1.0f, 0.0f, 0.0f), {"last.kill", "seq.kill"}},
        {true,
         Vector3(9.0f, 9.0f, 9.0f),
         {"last.complete", "last.kill", "seq.complete", "seq.kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete ? "complete" : "stop");
        engine::Transform& cube = Spawn();
        const Vector3 next(0.0f, 5.0f, 0.0f);
        std::vector<std::string> events;
        Sequence& seq = Tweens::CreateSequence();
        seq.Append(Tweens::Move(cube, Vector3(1.0f, 0.0f, 0.0f), 0.2f))
            .AppendCallback([&] {
                // Kills the sequence from inside its own update, and the tween created next must
                // survive that. Each event is expected once, so a completing kill must not run
                // this callback again.
                seq.Kill(c.complete);
                Tweens::Move(cube, next, 0.2f);
            })
            .Append(Tweens::Move(cube, Vector3(9.0f, 9.0f, 9.0f), 0.2f)
                        .OnComplete([&] { events.push_back("last.complete"); })
                        .OnKill([&] { events.push_back("last.kill"); }))
            .OnComplete([&] { events.push_back("seq.complete"); })
            .OnKill([&] { events.push_back("seq.kill"); });

        RunFrames(12);
        EXPECT_EQ(events, c.events);
        EXPECT_TRUE(Near(cube.Position(), c.whenKilled));
        // Only the tween made in the callback is left, and it starts from whenKilled.
        EXPECT_EQ(Tweens::ActiveCount(), 1);
        RunFrames(12);  // the new tween first moved the frame after the callback
        EXPECT_EQ(cube.Position(), next);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(SequenceTest, RefusesWhatItCannotPlay) {
    engine::Transform& cube = Spawn();
    Tween& running = Tweens::Move(cube, Vector3(1.0f, 0.0f, 0.0f), 0.2f);
    Sequence& seq = Tweens::CreateSequence();
    Tween& nested = Tweens::Scale(cube, 2.0f, 0.2f);
    seq.Append(nested);
    RunFrames(1);

    Tweens::CreateSequence().Append(running);  // begun on its own: stays on its own
    EXPECT_TRUE(log.Contains("Tween: cannot add to a sequence: the tween has begun"));
    Tween& late = Tweens::LocalMove(cube, Vector3(0.0f), 0.1f);
    // The refused tween is not lost: it goes on as a tween of its own and counts below.
    seq.Append(late);  // the sequence has begun
    EXPECT_TRUE(log.Contains("Tween: cannot add to a sequence: it has begun"));
    nested.Kill();  // the sequence controls it
    EXPECT_TRUE(nested.IsActive());
    seq.SetEase(Ease::InCubic);
    EXPECT_TRUE(log.Contains("Tween: a sequence's timeline is linear"));

    EXPECT_FLOAT_EQ(seq.Duration(), 0.2f);
    // The four are running, seq, late and the empty sequence. The nested scale is part of seq and
    // is not counted.
    EXPECT_EQ(Tweens::ActiveCount(), 4);  // the new empty sequence too, until it plays
    RunFrames(11);
    EXPECT_EQ(cube.LocalScale(), Vector3(2.0f));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
