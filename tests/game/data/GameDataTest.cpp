/*
 * Plays a new player's saved state through gold, props, styles, progress and the dial cooldown.
 * Changes are checked in memory through Game() and on disk through Saved(), which compares the
 * archive with the text it read on the previous call. Those calls therefore form a sequence, each
 * covering only what happened since the one before. Progress tests choose a record by setting the
 * battle manager's game type, and the cooldown test moves a frozen wall clock.
 */
#include <chrono>

#include "engine/core/WallClock.h"
#include "tests/game/data/GameDataFixture.h"

namespace {

using testsupport::GameDataTest;
using namespace std::chrono_literals;

class PlayerStateTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Must follow the base SetUp, which resets the StaticData singleton and would discard
        // tables loaded earlier.
        Data().InitInfo();
    }
    // Whether the archive on disk changed since the last call.
    bool Saved() {
        // ArchiveText flushes the writer first, so a save still in its queue is counted too.
        const std::string now = ArchiveText();
        const bool changed = now != m_last;
        m_last = now;
        return changed;
    }
    // The baseline is a new player's archive, so writing just that one is no change. A missing
    // file reads as empty text and does count as one.
    std::string m_last = testsupport::kFirstArchive;
};

TEST_F(PlayerStateTest, GoldIsSpentOnlyWhenThereIsEnough) {
    // A new player has 100 gold, so this spends exactly everything: the limit itself is allowed.
    EXPECT_TRUE(Game().UseGold(100));
    EXPECT_EQ(Game().PlayerInfo().Gold, 0);
    EXPECT_TRUE(Saved());
    EXPECT_FALSE(Game().UseGold(101));
    EXPECT_EQ(Game().PlayerInfo().Gold, 0);
    EXPECT_FALSE(Saved());
    // The comparison includes equality: with 0 gold, a price of 0 is affordable and 1 is not.
    EXPECT_TRUE(Game().GetIsHaveGold(0));
    EXPECT_FALSE(Game().GetIsHaveGold(1));
}

TEST_F(PlayerStateTest, PropsAreUsedUntilNoneAreLeft) {
    // The new archive holds one of each prop; the second use is refused instead of taking the
    // count to -1.
    EXPECT_TRUE(Game().UseSmokeBall());
    EXPECT_FALSE(Game().UseSmokeBall());
    EXPECT_TRUE(Game().UseHeavyBall());
    EXPECT_FALSE(Game().UseHeavyBall());
    EXPECT_EQ(Game().PlayerInfo().SmokeBallCount, 0);
    EXPECT_EQ(Game().PlayerInfo().HeavyBallCount, 0);
}

TEST_F(PlayerStateTest, AddingZeroPropsSavesNothingAndNegativeLowers) {
    Game().AddSmokeBall(0);
    EXPECT_FALSE(Saved());
    // A negative amount is applied like any other: 1 - 1 = 0, and the change is written.
    Game().AddSmokeBall(-1);
    EXPECT_EQ(Game().PlayerInfo().SmokeBallCount, 0);
    EXPECT_TRUE(Saved());
    Game().AddHeavyBall(4);
    EXPECT_EQ(Game().PlayerInfo().HeavyBallCount, 5);
}

TEST_F(PlayerStateTest, OwnedStylesAreAddedOnceAndNotSavedUntilTheNextSave) {
    Game().AddBall(205);
    Game().AddBall(205);
    Game().AddSkin(303);
    EXPECT_EQ(*Game().PlayerInfo().BallIDList, (std::vector<int>{201, 205}));
    // AddBall and AddSkin change memory only. SelectBall then writes the whole archive, which
    // carries the new ids along.
    EXPECT_FALSE(Saved());
    Game().SelectBall(205);
    EXPECT_TRUE(Saved());
    EXPECT_NE(ArchiveText().find(R"("BallIDList":[201,205],"SkinIDList":[301,303])"),
              std::string::npos);
}

TEST_F(PlayerStateTest, VibrationIsSavedOnlyWhenItChanges) {
    Game().SetVibrate(true);
    EXPECT_TRUE(Saved());
    Game().SetVibrate(true);
    EXPECT_FALSE(Saved());
    EXPECT_TRUE(Game().PlayerInfo().IsShake);
}

TEST_F(PlayerStateTest, ScoreAddsTheLevelAndKeepsTheBest) {
    // The reference is to the live record, so the calls below show through it.
    auto& m = Game().ModelInfo();
    m.Score = 10;
    m.BestScore = 50;
    // 10 + 3 = 13 stays below the best of 50; further down, 0 + 4 = 4 beats a best of 0.
    Game().AddScore(3);
    EXPECT_EQ(m.Score, 13);
    EXPECT_EQ(m.BestScore, 50);
    Game().CleanScore();
    EXPECT_EQ(m.Score, 0);
    EXPECT_EQ(m.BestScore, 50);
    m.BestScore = 0;
    Game().AddScore(4);
    EXPECT_EQ(m.BestScore, 4);
}

TEST_F(PlayerStateTest, ReachingTheGradeThresholdPassesAndPauses) {
    auto& m = Game().ModelInfo();
    const int needed = Data().GetScore(1);
    // One point short, so a single scoring call crosses the threshold; Exp then restarts at 0.
    m.Exp = needed - 1;
    Game().AddScore(4);
    EXPECT_EQ(m.Exp, 0);
    EXPECT_EQ(m.Grade, 2);
    EXPECT_TRUE(game::BattleManager::Instance().isPause);
    EXPECT_TRUE(Saved());
}

TEST_F(PlayerStateTest, ModelInfoFollowsTheModeBeingPlayed) {
    auto& battle = game::BattleManager::Instance();
    battle.gameType = game::GameType::Ball;
    Game().AddLevel();
    battle.gameType = game::GameType::Cube;
    EXPECT_EQ(Game().ModelInfo().Level, 1);
    Game().AddLevel();
    Game().AddLevel();
    // Two calls in Cube mode give 1 + 2 = 3, while Ball keeps the 2 from its own single call.
    EXPECT_EQ(Game().PlayerInfo().CubeInfo->Level, 3);
    EXPECT_EQ(Game().PlayerInfo().BallInfo->Level, 2);
    battle.gameType = game::GameType::Classic;
    Game().ReopenLevel();
    EXPECT_EQ(Game().PlayerInfo().ClassicInfo->Level, 1);
    EXPECT_EQ(Game().PlayerInfo().CubeSZInfo->Level, 1);
}

TEST_F(PlayerStateTest, MissingProgressRecordStartsOverInsteadOfFailing) {
    // ModelInfo has to supply a starting record here, since the selected mode has none.
    Game().PlayerInfo().CubeSZInfo.reset();
    game::BattleManager::Instance().gameType = game::GameType::CubeSZ;
    EXPECT_EQ(Game().ModelInfo().Grade, 1);
    EXPECT_EQ(Game().ModelInfo().Level, 1);
}

TEST_F(PlayerStateTest, DialCooldown) {
    // The new archive has no stamp, which counts as a cooldown already over.
    EXPECT_EQ(Game().GetResurgenceCD(), "00:00");
    EXPECT_TRUE(Game().IsResurgenceCD());
    // The stamp keeps whole seconds; stop the clock on a whole second so the countdown is exact.
    const auto start = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    engine::WallClock::Freeze(start);
    const std::chrono::milliseconds base{0};
    Game().WriteNowTime();
    EXPECT_TRUE(Saved());
    EXPECT_EQ(Game().GetResurgenceCD(), "30:00");
    EXPECT_FALSE(Game().IsResurgenceCD());

    struct Step {
        std::chrono::milliseconds later;
        const char* text;
    };
    // The countdown is 30 minutes less the time since the stamp. After 10 s, 1790 s are left, or
    // 29:50; after 1799.5 s the half second left is dropped; later it stays at zero. A clock set
    // back 10 minutes gives 40:00, and one set back 45 leaves 75 minutes, shown as 15:00 because
    // whole hours are not displayed.
    for (const Step& s : {Step{10s, "29:50"}, Step{1799s + 500ms, "00:00"}, Step{1800s, "00:00"},
                          Step{31min, "00:00"}, Step{-10min, "40:00"}, Step{-45min, "15:00"}}) {
        engine::WallClock::SetOffset(base + s.later);
        EXPECT_EQ(Game().GetResurgenceCD(), s.text) << s.later.count() << " ms after the stamp";
    }
    // The loop ends with the clock 45 minutes back, so it is moved past the 30 minutes before
    // asking.
    engine::WallClock::SetOffset(base + 31min);
    EXPECT_TRUE(Game().IsResurgenceCD());
}

TEST_F(PlayerStateTest, UnreadableCooldownStampCountsAsOver) {
    // Stamps from a damaged archive: words, a year the clock cannot hold, digits beyond any int,
    // signs and stray text; none may stop or break the cooldown.
    for (const char* stamp :
         {"yesterday", "12/2/30225 13:05:00", "1/1/1 00:00:00", "99999999999/1/2025 1:00:00",
          "-1/2/2025 10:00:00", "12/23/2025 13:05:00 tomorrow", "12/23/2025 24:00:00", ""}) {
        Game().PlayerInfo().ResurgenceTime = stamp;
        EXPECT_EQ(Game().GetResurgenceCD(), "00:00") << stamp;
    }
}

}  // namespace
