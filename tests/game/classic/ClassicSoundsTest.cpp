// The classic board's own sounds: a swipe that moves tiles swishes once, each pair that joins
// knocks once, and a swipe that moves nothing is silent.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "tests/game/classic/ClassicFixture.h"

namespace {

using classictest::ClassicTest;
using classictest::kSettleFrames;
using game::DirType;

int Played(const std::string& clip) {
    int n = 0;
    for (const auto& p : engine::Audio::Current()->PlayedClips())
        n += p.clip == clip ? 1 : 0;
    return n;
}

TEST_F(ClassicTest, ASwipeSlidesAudiblyAndEachJoinedPairKnocks) {
    EXPECT_EQ(engine::Audio::Current()->MusicName(), "play_theme");
    ClearBoard();
    SetLane(DirType::Left, 0, {1, 1, 2, 2});
    SetLane(DirType::Left, 1, {0, 0, 0, 3});
    RunFrames(kSettleFrames);
    Classic().Merge(DirType::Left);
    RunFrames(kSettleFrames);
    EXPECT_EQ(Played("classic_slide"), 1);
    EXPECT_EQ(Played("classic_merge"), 2);
    EXPECT_EQ(Played("ball_boom"), 0) << "the bodies' merge is not the tiles'";

    const int slides = Played("classic_slide");
    ClearBoard();
    SetLane(DirType::Left, 0, {1, 2, 0, 0});
    RunFrames(kSettleFrames);
    Classic().Merge(DirType::Left);
    RunFrames(kSettleFrames);
    EXPECT_EQ(Played("classic_slide"), slides) << "nothing moved";
}

}  // namespace
