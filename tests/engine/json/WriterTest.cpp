/*
 * Fixes the exact JSON text written for records and for arrays of records. The output has no
 * spaces, keeps the members in order and writes absent values as null instead of leaving out their
 * keys.
 */
#include "engine/json/Writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/json/TestRecords.h"

namespace engine::json::test {
namespace {

// Stored save files depend on this text byte for byte.
TEST(WriterTest, WritesFullSaveInDeclaredOrder) {
    // Floats appear with the digits of their double value, so 0.8f is written as
    // 0.800000011920929, and the awards appear as their enum numbers.
    EXPECT_EQ(
        Write(FullSave()),
        R"({"score":1234,"soundOn":false,"volume":0.800000011920929,"playTime":61.25,)"
        R"("title":"Best run","playerName":"Ann","pendingAward":{"type":2,"count":3},)"
        R"("cubes":[{"level":1,"x":0.5,"y":-2.0},{"level":4,"x":2.200000047683716,"y":10.0}],)"
        R"("bestScores":[900,450],"lastAward":1})");
}

TEST(WriterTest, WritesNothingAsNullAndEmptyListsAsBrackets) {
    SaveRecord save;
    EXPECT_EQ(
        Write(save),
        R"({"score":0,"soundOn":true,"volume":1.0,"playTime":0.0,"title":"",)"
        R"("playerName":null,"pendingAward":null,"cubes":null,"bestScores":[],"lastAward":0})");

    // An empty list is not the same as no list.
    save.cubes.emplace();
    EXPECT_NE(Write(save).find(R"("cubes":[],)"), std::string::npos);
}

TEST(WriterTest, WritesArrayOfRecords) {
    EXPECT_EQ(WriteArray(std::vector<CubeInfo>{{2, 1.0f, 0.0f}, {8, -0.5f, 3.0f}}),
              R"([{"level":2,"x":1.0,"y":0.0},{"level":8,"x":-0.5,"y":3.0}])");
    // With no records the brackets are still written, so the text remains valid JSON.
    EXPECT_EQ(WriteArray(std::vector<CubeInfo>{}), "[]");
}

}  // namespace
}  // namespace engine::json::test
