/*
 * Checks how JSON text is read into records and lists of records. Read works on a record that
 * already holds values: a successful read changes only the members whose keys appear, and a failed
 * one leaves the record as it was. Many tests therefore start from FullSave, whose values differ
 * from the defaults, so that an unwanted reset or a partial write would show. ReadArray replaces
 * the whole list on success and keeps the old one on failure.
 */
#include "engine/json/Reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/json/TestRecords.h"

namespace engine::json::test {
namespace {

TEST(ReaderTest, ReadsEveryKindOfMember) {
    SaveRecord save;
    std::string error;
    ASSERT_TRUE(Read(R"({"score":-7,"soundOn":false,"volume":2,"playTime":1.5,"title":"T",)"
                     R"("playerName":"Bo","pendingAward":{"type":1,"count":2},)"
                     R"("cubes":[{"level":3,"x":0.1,"y":-1}],"bestScores":[5,6],"lastAward":2})",
                     save, &error))
        << error;
    EXPECT_EQ(save.score, -7);
    EXPECT_FALSE(save.soundOn);
    // The text has a whole 2 here; a float member accepts it, although an int member refuses 3.0.
    EXPECT_EQ(save.volume, 2.0f);
    EXPECT_EQ(save.playTime, 1.5);
    EXPECT_EQ(save.title, "T");
    EXPECT_EQ(save.playerName, "Bo");
    // Enums travel as their numbers, so "type":1 reads as SmokeBall.
    EXPECT_EQ(save.pendingAward, (AwardInfo{AwardType::SmokeBall, 2}));
    // A float field holds the single-precision value nearest the text.
    EXPECT_EQ(save.cubes, (std::vector<CubeInfo>{{3, 0.1f, -1.0f}}));
    EXPECT_EQ(save.bestScores, (std::vector<int>{5, 6}));
    EXPECT_EQ(save.lastAward, AwardType::HeavyBall);
}

TEST(ReaderTest, MissingKeysKeepCurrentValuesAndUnknownKeysAreIgnored) {
    SaveRecord save = FullSave();
    ASSERT_TRUE(
        Read(R"({"Score":1,"future":{"deep":[1,{"x":null}]},"score":99,"cubes":[{"x":4}]})", save));
    SaveRecord expected = FullSave();
    expected.score = 99;  // keys match exactly, so "Score" is only an unknown key
    // A list element starts from the element's defaults, not from the old list.
    expected.cubes = std::vector<CubeInfo>{{0, 4.0f, 0.0f}};
    EXPECT_EQ(save, expected);
}

TEST(ReaderTest, NullClearsOptionalsAndEmptiesPlainStrings) {
    SaveRecord save = FullSave();
    ASSERT_TRUE(Read(R"({"title":null,"playerName":null,"pendingAward":null,"cubes":null})", save));
    EXPECT_EQ(save.title, "");
    EXPECT_EQ(save.playerName, std::nullopt);
    EXPECT_EQ(save.pendingAward, std::nullopt);
    // Null removes an optional list, whereas a plain vector such as bestScores rejects null.
    EXPECT_EQ(save.cubes, std::nullopt);
}

TEST(ReaderTest, AcceptsIntegerLimits) {
    SaveRecord save;
    ASSERT_TRUE(Read(R"({"score":2147483647})", save));
    EXPECT_EQ(save.score, 2147483647);
    ASSERT_TRUE(Read(R"({"score":-2147483648})", save));
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(save.score, -2147483647 - 1);
}

// A text that must be refused. The name becomes part of the test's name, so it has to be unique
// and made of letters and digits.
struct BadCase {
    const char* name;
    const char* text;
    const char* where;  // expected to appear in the error
};

class ReaderRejectsTest : public testing::TestWithParam<BadCase> {};

// Runs once per BadCase, against a filled record so that any stray write is visible.
TEST_P(ReaderRejectsTest, FailsWithOneLineReasonAndLeavesRecordAlone) {
    SaveRecord save = FullSave();
    std::string error;
    EXPECT_FALSE(Read(GetParam().text, save, &error));
    EXPECT_NE(error.find(GetParam().where), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // Some texts hold a good value before the bad one, such as "score":5 ahead of a wrong soundOn.
    // Comparing the whole record shows that the good value was not kept either.
    EXPECT_EQ(save, FullSave());
    EXPECT_FALSE(Read(GetParam().text, save));  // no error string wanted
}

// Integers are judged by how they are written, so 3.0 fails although its value is whole. The range
// cases lie one step outside the 32-bit limits accepted above, and 1e39 is beyond the largest
// float, about 3.4e38. For nested data the error gives the path, with indexes from zero:
// "cubes[1].level" is the second cube.
INSTANTIATE_TEST_SUITE_P(
    WrongKinds, ReaderRejectsTest,
    testing::Values(BadCase{"NullForInt", R"({"score":null})", "score"},
                    BadCase{"FractionForInt", R"({"score":3.5})", "score"},
                    BadCase{"WholeFloatForInt", R"({"score":3.0})", "score"},
                    BadCase{"StringForInt", R"({"score":"3"})", "score"},
                    BadCase{"AboveInt32", R"({"score":2147483648})", "score"},
                    BadCase{"BelowInt32", R"({"score":-2147483649})", "score"},
                    BadCase{"StringForBool", R"({"score":5,"soundOn":"true"})", "soundOn"},
                    BadCase{"NumberForBool", R"({"soundOn":1})", "soundOn"},
                    BadCase{"StringForFloat", R"({"volume":"1"})", "volume"},
                    BadCase{"BeyondFloat", R"({"volume":1e39})", "volume"},
                    BadCase{"NumberForString", R"({"playerName":5})", "playerName"},
                    BadCase{"FractionForEnum", R"({"lastAward":1.5})", "lastAward"},
                    BadCase{"ArrayForRecord", R"({"pendingAward":[]})", "pendingAward"},
                    BadCase{"ObjectForVector", R"({"bestScores":{}})", "bestScores"},
                    BadCase{"NullForVector", R"({"bestScores":null})", "bestScores"},
                    BadCase{"DeepElement", R"({"title":"new","cubes":[{"level":1},{"level":"x"}]})",
                            "cubes[1].level"},
                    BadCase{"Truncated", R"({"score":1)", "invalid JSON"},
                    BadCase{"TrailingText", R"({"score":1} x)", "invalid JSON"},
                    BadCase{"Empty", "", "invalid JSON"},
                    BadCase{"TopLevelArray", "[]", "top level"}),
    [](const testing::TestParamInfo<BadCase>& param) { return param.param.name; });

TEST(ReaderTest, ReadArrayKeepsOrderAndStartsEachElementFromDefaults) {
    // The old element has no zero in it, so any value left over from it would show up in the
    // result.
    std::vector<CubeInfo> cubes{{9, 9.0f, 9.0f}};
    std::string error;
    ASSERT_TRUE(ReadArray(R"([{"level":3},{"level":1,"x":2.5},{"level":2}])", cubes, &error))
        << error;
    EXPECT_EQ(cubes, (std::vector<CubeInfo>{{3, 0.0f, 0.0f}, {1, 2.5f, 0.0f}, {2, 0.0f, 0.0f}}));
}

TEST(ReaderTest, ReadArrayRejectsObjectsAndBadElements) {
    std::vector<CubeInfo> cubes{{9, 9.0f, 9.0f}};
    std::string error;
    EXPECT_FALSE(ReadArray(R"({"level":3})", cubes, &error));
    EXPECT_FALSE(error.empty());
    // The first element is valid and the second is a bare number, so the error must name [1] and
    // the valid element must not reach the list.
    EXPECT_FALSE(ReadArray(R"([{"level":3},7])", cubes, &error));
    EXPECT_NE(error.find("[1]"), std::string::npos) << error;
    EXPECT_EQ(cubes, (std::vector<CubeInfo>{{9, 9.0f, 9.0f}}));
}

}  // namespace
}  // namespace engine::json::test
