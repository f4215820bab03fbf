// Numbers of a stored archive are brought into their ranges when it is read, and every step of play
// stays inside them.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/data/ArchiveLimits.h"
#include "game/data/RecordText.h"
#include "tests/game/data/GameDataFixture.h"

namespace {

using game::ArchiveLimits;
using testsupport::GameDataTest;
using testsupport::kFirstArchive;

// Swaps the number behind the first such key at or after from. The key is searched with its
// quotes, so Score does not match inside BestScore. The value starts key.size() + 3 characters on,
// past two quotes and a colon (7 for Gold), and runs to the next comma or brace. It therefore
// suits plain numbers only, and the key must occur in the text.
std::string WithValue(const std::string& key, const std::string& value, std::size_t from = 0) {
    std::string text = kFirstArchive;
    const std::size_t at = text.find("\"" + key + "\":", from);
    const std::size_t start = at + key.size() + 3;
    const std::size_t end = text.find_first_of(",}", start);
    return text.replace(start, end - start, value);
}

struct BoundCase {
    const char* name;
    const char* key;
    const char* value;
    int expected;
    const char* field;  // as the log names it
    friend void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }
};

// Needs no data folder or engine: the text goes straight to the parser.
class BoundArchive : public ::testing::TestWithParam<BoundCase> {};

TEST_P(BoundArchive, NumbersOutsideTheirRangeAreBroughtBack) {
    const BoundCase& c = GetParam();
    auto parsed = game::RecordText::ParseArchive(WithValue(c.key, c.value));
    ASSERT_TRUE(parsed.info) << parsed.error;
    const game::PlayerInfo& p = *parsed.info;
    const game::ModelInfo& m = *p.BallInfo;  // the first "Score", "Level", ... is BallInfo's
    const std::string key = c.key;
    // The chain ends in BestLevel without testing for it, so a case with a new key needs its own
    // branch here or it would compare the wrong field.
    const int actual = key == "Gold"             ? p.Gold
                       : key == "SmokeBallCount" ? p.SmokeBallCount
                       : key == "Score"          ? m.Score
                       : key == "BestScore"      ? m.BestScore
                       : key == "Exp"            ? m.Exp
                       : key == "Grade"          ? m.Grade
                       : key == "Level"          ? m.Level
                                                 : m.BestLevel;
    EXPECT_EQ(actual, c.expected);
    // Exactly one name: correcting one number must not report a neighbour. HugeScore lists
    // BallInfo.Score alone, not the best score as well.
    ASSERT_EQ(parsed.bounded.size(), 1u);
    EXPECT_EQ(parsed.bounded[0], c.field);
}

// Most values are the ends of int, where careless arithmetic would overflow. Counts are brought up
// to 0 from below, but grade and level to 1, since both start there.
INSTANTIATE_TEST_SUITE_P(
    Fields, BoundArchive,
    ::testing::Values(
        BoundCase{"HugeGold", "Gold", "2147483647", ArchiveLimits::kMaxCount, "Gold"},
        BoundCase{"NegativeGold", "Gold", "-5", 0, "Gold"},
        BoundCase{"NegativeProps", "SmokeBallCount", "-2147483648", 0, "SmokeBallCount"},
        BoundCase{"HugeScore", "Score", "2147483647", ArchiveLimits::kMaxCount, "BallInfo.Score"},
        BoundCase{"HugeBestScore", "BestScore", "2147483647", ArchiveLimits::kMaxCount,
                  "BallInfo.BestScore"},
        BoundCase{"HugeExp", "Exp", "2147483647", ArchiveLimits::kMaxCount, "BallInfo.Exp"},
        BoundCase{"GradeZero", "Grade", "0", 1, "BallInfo.Grade"},
        BoundCase{"HugeGrade", "Grade", "2147483647", ArchiveLimits::kMaxCount, "BallInfo.Grade"},
        BoundCase{"HugeLevel", "Level", "1000", ArchiveLimits::kMaxModeLevel, "BallInfo.Level"},
        BoundCase{"NegativeLevel", "Level", "-2147483648", 1, "BallInfo.Level"},
        // Level 1: the best level may lead it by at most kBestLevelLead.
        BoundCase{"BestLevelFarAhead", "BestLevel", "2147483647", 1 + ArchiveLimits::kBestLevelLead,
                  "BallInfo.BestLevel"}),
    [](const auto& p) { return std::string(p.param.name); });

// This also supports the cases above: the unchanged text reports nothing, so the single name found
// there comes from the swapped value.
TEST(ArchiveLimits, AnArchiveInsideItsRangesIsLeftAsItIs) {
    auto parsed = game::RecordText::ParseArchive(kFirstArchive);
    ASSERT_TRUE(parsed.info);
    EXPECT_TRUE(parsed.bounded.empty());
}

TEST(ArchiveLimits, StepsStopAtTheEndsOfTheRange) {
    EXPECT_EQ(ArchiveLimits::Add(ArchiveLimits::kMaxCount, 1), ArchiveLimits::kMaxCount);
    // The sum of two INT_MAX does not fit in an int, so it has to be formed in a wider type before
    // it is limited.
    EXPECT_EQ(ArchiveLimits::Add(INT_MAX, INT_MAX), ArchiveLimits::kMaxCount);
    // The step is 2147483648, which only long long can hold. The result 0 shows that the start
    // value enters the sum as it is; limited first, it would end above 0.
    EXPECT_EQ(ArchiveLimits::Add(INT_MIN, -static_cast<long long>(INT_MIN)), 0);
    EXPECT_EQ(ArchiveLimits::Add(-ArchiveLimits::kMaxCount, INT_MIN), -ArchiveLimits::kMaxCount);
    // Add is bounded at minus kMaxCount, not at 0, so a caller that needs a count of at least 0
    // has to see to that itself.
    EXPECT_EQ(ArchiveLimits::Add(5, -7), -2);
}

TEST_F(GameDataTest, AnArchiveAtItsLimitsPlaysOnWithoutOverflowAndSaysWhatItBrought) {
    // Searching from the ClassicInfo key skips the scores of BallInfo, which come earlier in the
    // text.
    std::string text = WithValue("Score", "2147483647", kFirstArchive.find("\"ClassicInfo\""));
    text.replace(text.find("\"Gold\":100"), 10, "\"Gold\":2147483647");
    WriteArchive(text);
    Data().InitInfo();
    // All corrected fields share one log line, here Gold before ClassicInfo.Score.
    EXPECT_TRUE(log.Contains("存档数值超出范围，已修正：Gold, ClassicInfo.Score"));
    // The game type selects the mode whose ModelInfo the calls below change and return, so it must
    // match the section edited above.
    game::BattleManager::Instance().gameType = game::GameType::Classic;
    Game().AddScore(30);
    Game().AddGold(INT_MAX);
    EXPECT_EQ(Game().ModelInfo().Score, ArchiveLimits::kMaxCount);
    EXPECT_EQ(Game().ModelInfo().BestScore, ArchiveLimits::kMaxCount);
    EXPECT_EQ(Game().PlayerInfo().Gold, ArchiveLimits::kMaxCount);
    // Taking away INT_MIN amounts to adding 2147483648, which stops at the upper limit like any
    // other gain.
    EXPECT_TRUE(Game().UseGold(INT_MIN));  // no caller spends a negative amount; still no overflow
    EXPECT_EQ(Game().PlayerInfo().Gold, ArchiveLimits::kMaxCount);
}

TEST_F(GameDataTest, TheLastLevelTheVisualsCanUnlockStaysTheLast) {
    Data().InitInfo();
    game::BattleManager::Instance().gameType = game::GameType::Cube;
    // Starts on the last level itself, so a single step would already leave the range.
    Game().ModelInfo().Level = ArchiveLimits::kMaxModeLevel;
    Game().AddLevel();
    EXPECT_EQ(Game().ModelInfo().Level, ArchiveLimits::kMaxModeLevel);
}

}  // namespace
