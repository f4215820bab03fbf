// The daily board: the day's seed, the file of the days' best scores, and the day's game played
// beside an archived ball game that it leaves as it was.
#include <set>

#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"
#include "game/data/DailyBoard.h"
#include "game/ui/HomePanel.h"
#include "game/ui/StartPanel.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using game::DailyBoard;

TEST(DailySeed, TheSameForADateAndAnotherForEveryOtherDay) {
    EXPECT_EQ(DailyBoard::Seed("2027-01-05"), DailyBoard::Seed(std::string("2027-01-05")));
    // Pinned: every player of a version shares the day's game only while the digest stays.
    EXPECT_EQ(DailyBoard::Seed("2027-01-05"), 1337426697u);
    const auto year = DailyBoard::DaysUpTo("2028-12-31", 731);
    ASSERT_EQ(year.size(), 731u);
    EXPECT_EQ(year.front(), "2027-01-01");
    std::set<std::uint32_t> seeds;
    for (const std::string& day : year)
        seeds.insert(DailyBoard::Seed(day));
    EXPECT_EQ(seeds.size(), year.size());
    EXPECT_EQ(DailyBoard::DaysUpTo("2028-03-01", 2),
              (std::vector<std::string>{"2028-02-29", "2028-03-01"}));
    for (const char* bad : {"2027-02-30", "2027-1-05", "20270105", ""})
        EXPECT_TRUE(DailyBoard::DaysUpTo(bad, 1).empty()) << bad;
}

TEST(DailyScores, TheFileKeepsTheNewestDaysAndReadsOnlyDays) {
    std::map<std::string, int, std::less<>> days;
    for (const std::string& day : DailyBoard::DaysUpTo("2027-01-05", 70))
        days[day] = 5;
    const auto kept = DailyBoard::Parse(DailyBoard::Format(days));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), DailyBoard::kDaysKept);
    EXPECT_EQ(kept->rbegin()->first, "2027-01-05");
    EXPECT_EQ(kept->begin()->first, DailyBoard::DaysUpTo("2027-01-05", 60).front());
    const auto read = DailyBoard::Parse(
        R"({"days":{"2027-01-05":12,"tomorrow":3,"2027-01-04":-1,"2027-01-03":"7"}})");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (std::map<std::string, int, std::less<>>{{"2027-01-05", 12}}));
    for (const char* bad : {"", "[]", "{\"days\":[]}", "{\"days\":"})
        EXPECT_FALSE(DailyBoard::Parse(bad)) << bad;
}

class DailyTest : public BattleTest {};

TEST_F(DailyTest, TheDaysGameLeavesTheArchivedBallGameAsItWasAndKeepsItsBest) {
    StartMode(GameType::Ball);
    Settle(0.6f);
    Click(*Ui().StartPanel->startBtn);
    for (int i = 0; i < 4; ++i) {
        RunUntil([&] { return Battle().cube.Get() != nullptr; }, 3.0f);
        Drop();
        Settle(1.0f);
    }
    Battle().BaceHome();
    RunFrames(2);
    // The writer thread may still hold the last save: the file is read once it is on disk.
    engine::FileWriter::FlushCurrent();
    const auto archived = engine::ReadWholeFile(DataDir() / "persistentInfo.json");
    ASSERT_TRUE(archived);
    const game::ModelInfo ball = *Data().PlayerInfo().BallInfo;
    ASSERT_TRUE(ball.CubeDataList && !ball.CubeDataList->empty());

    Ui().HomePanel->StartDaily("2027-01-05");
    RunFrames(1);
    EXPECT_TRUE(Data().InDaily());
    EXPECT_EQ(Model().Score, 0);
    for (const Cube* c : Registered())
        EXPECT_FALSE(c->isOpenRigidbody) << "the day's game starts from an empty board";
    Settle(0.6f);
    Click(*Ui().StartPanel->startBtn);
    int scored = 0;
    for (int i = 0; i < 12 && scored == 0; ++i) {
        RunUntil([&] { return Battle().cube.Get() != nullptr; }, 3.0f);
        Drop();
        Settle(1.0f);
        scored = Model().Score;
    }
    ASSERT_GT(scored, 0);
    Battle().BaceHome();
    RunFrames(2);
    EXPECT_FALSE(Data().InDaily());
    EXPECT_EQ(DailyBoard::Instance().Best("2027-01-05"), scored);
    const auto board = DailyBoard::Parse(*engine::ReadWholeFile(DataDir() / "daily.json"));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->at("2027-01-05"), scored);
    // The archive: the ball game as it was left, board and score.
    const game::ModelInfo after = *Data().PlayerInfo().BallInfo;
    EXPECT_EQ(after.Score, ball.Score);
    EXPECT_EQ(after.CubeDataList->size(), ball.CubeDataList->size());
    engine::FileWriter::FlushCurrent();
    EXPECT_EQ(*engine::ReadWholeFile(DataDir() / "persistentInfo.json"), *archived);

    // Played again: a lower score does not replace the day's best.
    Ui().HomePanel->StartDaily("2027-01-05");
    RunFrames(1);
    Battle().BaceHome();
    EXPECT_EQ(DailyBoard::Instance().Best("2027-01-05"), scored);
}

}  // namespace
}  // namespace battletest
