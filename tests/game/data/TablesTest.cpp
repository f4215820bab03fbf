/*
 * Loads the configuration tables into the static data singleton and checks what its lookups, lists
 * and score fallback return. Some tests read the shipped tables; others write small JSON files to
 * a folder placed ahead of the shipped roots. The order is UseTables, then Table for each file,
 * then InitInfo, which does the reading.
 */
#include "engine/core/Resources.h"
#include "tests/game/data/GameDataFixture.h"

namespace {

using testsupport::GameDataTest;

class TablesTest : public GameDataTest {
protected:
    // Tables given in memory override the shipped ones: a test names exactly what it reads.
    void UseTables(const std::string& folder) {
        auto dir = DataDir() / folder / "Config";
        // An output stream does not create folders, so Table could not write without this.
        std::filesystem::create_directories(dir);
        m_tables = DataDir() / folder;
        auto roots = engine::Resources::Roots();
        // Earlier roots win. The shipped ones stay behind, so a table the test does not write is
        // still found there.
        roots.insert(roots.begin(), m_tables);
        engine::Resources::SetRoots(roots);
    }
    void Table(const std::string& name, const std::string& json) {
        // Needs UseTables first, which sets m_tables. The temporary stream closes at the end of
        // the statement, so the file is complete before InitInfo reads it.
        std::ofstream(m_tables / "Config" / (name + ".json")) << json;
    }
    std::filesystem::path m_tables;
};

TEST_F(TablesTest, ShippedTablesLoadWithTheDefaultsTheArchiveNeeds) {
    Data().InitInfo();
    // 201 and 301 are the ball and skin a new archive owns and selects.
    ASSERT_NE(Data().GetBallInfo(201), nullptr);
    ASSERT_NE(Data().GetSkinInfo(301), nullptr);
    EXPECT_EQ(Data().GetDialInfoList().size(), 6u);
    EXPECT_GE(Data().GetBallInfoList().size(), 5u);
    EXPECT_GE(Data().GetSkinInfoList().size(), 5u);
    const int count = static_cast<int>(Data().levelInfoDic.Count());
    // GetScore falls back to the record whose ID is the count minus one, so that record has to
    // exist.
    EXPECT_NE(Data().levelInfoDic.Find(count - 1), nullptr);
    for (int grade = 1; grade < count; ++grade) {
        ASSERT_NE(Data().levelInfoDic.Find(grade), nullptr) << grade;
        EXPECT_GT(Data().GetScore(grade), 0);
        if (grade > 1) {
            EXPECT_GE(Data().GetScore(grade), Data().GetScore(grade - 1));
        }
    }
}

TEST_F(TablesTest, AMissingTableOrAFolderInItsPlaceIsReadAsEmptyWithALine) {
    UseTables("partial");
    engine::Resources::SetRoots({m_tables});  // nothing shipped behind it
    Table("LevelInfo", R"([{"ID":1,"Score":3}])");
    // A folder with the table's file name exists on disk but cannot be read as text.
    std::filesystem::create_directory(m_tables / "Config" / "SkinInfo.json");
    Data().InitInfo();
    EXPECT_EQ(Data().levelInfoDic.Count(), 1u);
    EXPECT_TRUE(Data().GetSkinInfoList().empty());
    EXPECT_TRUE(Data().GetDialInfoList().empty());
    // SkinInfo is the folder and the other three are absent; each gets exactly one line, and
    // LevelInfo gets none.
    for (const std::string name : {"PropShopInfo", "BallInfo", "SkinInfo", "DialInfo"})
        EXPECT_EQ(log.Count("配置表" + name + "不存在或无法读取，按空表处理"), 1) << name;
    EXPECT_FALSE(log.Contains("配置表LevelInfo不存在"));
}

TEST_F(TablesTest, ListsKeepTheOrderOfTheArray) {
    UseTables("ordered");
    // 5, 2, 9 is sorted in neither direction, so a list ordered by ID would fail. The unknown key
    // Extra is ignored.
    Table("BallInfo", R"([{"ID":5,"IconName":"a"},{"ID":2},{"ID":9,"Extra":true}])");
    Data().InitInfo();
    const auto list = Data().GetBallInfoList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->ID, 5);
    EXPECT_EQ(list[1]->ID, 2);
    EXPECT_EQ(list[2]->ID, 9);
    EXPECT_FALSE(list[1]->IconName.has_value());  // the key was missing
}

TEST_F(TablesTest, GetScoreFallsBackToTheRecordWithIdCountMinusOne) {
    UseTables("zero-based");
    Table("LevelInfo", R"([{"ID":0,"Score":10},{"ID":1,"Score":11},{"ID":2,"Score":12},)"
                       R"({"ID":3,"Score":13},{"ID":4,"Score":14}])");
    Data().InitInfo();
    EXPECT_EQ(Data().GetScore(2), 12);
    // ID 7 has no row. With five rows the fallback is ID 5 - 1 = 4, whose score is 14.
    EXPECT_EQ(Data().GetScore(7), 14);
}

TEST_F(TablesTest, GetScoreFallbackUsesCountMinusOneNotTheLastId) {
    UseTables("one-based");
    Table("LevelInfo", R"([{"ID":1,"Score":11},{"ID":2,"Score":12},{"ID":3,"Score":13},)"
                       R"({"ID":4,"Score":14},{"ID":5,"Score":15}])");
    Data().InitInfo();
    // Five rows again give ID 4 and score 14, although the last row, ID 5, holds 15.
    EXPECT_EQ(Data().GetScore(7), 14);
}

TEST_F(TablesTest, MissingLookupsLogAndReturnNothing) {
    Data().InitInfo();
    EXPECT_EQ(Data().GetBallInfo(999), nullptr);
    EXPECT_TRUE(log.Contains("没有找到对应球信息"));
    EXPECT_EQ(Data().GetPropShopInfo(999), nullptr);
    EXPECT_TRUE(log.Contains("没有找到对应道具信息"));
    EXPECT_EQ(Data().GetSkinInfo(999), nullptr);
}

TEST_F(TablesTest, InitInfoTwiceKeepsOneCopyOfEachRecord) {
    Data().InitInfo();
    const auto before = Data().GetDialInfoList().size();
    Data().InitInfo();
    // The shipped dial table has 6 rows, so a load that appended would show 12 here.
    EXPECT_EQ(Data().GetDialInfoList().size(), before);
}

TEST_F(TablesTest, BrokenTableIsLeftEmptyWithALogLine) {
    UseTables("broken");
    // AwardType cannot be read from null, and the row is not kept in part: the table ends up
    // empty.
    Table("DialInfo", R"([{"ID":1,"AwardType":null}])");
    Data().InitInfo();
    EXPECT_TRUE(Data().GetDialInfoList().empty());
    EXPECT_TRUE(log.Contains("DialInfo"));
    EXPECT_NE(Data().GetBallInfo(201), nullptr);  // the other tables still load
}

}  // namespace
