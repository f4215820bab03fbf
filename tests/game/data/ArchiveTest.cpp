#include <filesystem>

#include "tests/game/data/GameDataFixture.h"

namespace {

using testsupport::GameDataTest;
using testsupport::kFirstArchive;

TEST_F(GameDataTest, FirstStartWritesTheDefaultArchiveByteForByte) {
    Data().InitInfo();
    EXPECT_EQ(ArchiveText(), kFirstArchive);
    EXPECT_FALSE(log.Contains("读档错误"));
    EXPECT_FALSE(log.Contains("存档版本不一样"));
}

TEST_F(GameDataTest, StoredArchiveIsUsedAsIs) {
    Data().InitInfo();
    Game().AddGold(23);
    ResetData();
    Data().InitInfo();
    EXPECT_EQ(Game().PlayerInfo().Gold, 123);
}

struct ReplacedCase {
    const char* name;
    std::string text;
    const char* logLine;  // nullptr: nothing logged
};

class ReplacedArchive : public GameDataTest, public ::testing::WithParamInterface<ReplacedCase> {};

TEST_P(ReplacedArchive, IsReplacedByTheDefaultArchive) {
    WriteArchive(GetParam().text);
    Data().InitInfo();
    EXPECT_EQ(ArchiveText(), kFirstArchive);
    EXPECT_EQ(Game().PlayerInfo().Gold, 100);
    if (GetParam().logLine) {
        EXPECT_TRUE(log.Contains(GetParam().logLine));
    } else {
        EXPECT_FALSE(log.Contains("读档错误"));
        EXPECT_FALSE(log.Contains("存档版本不一样"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Archives, ReplacedArchive,
    ::testing::Values(
        ReplacedCase{"Empty", "", nullptr},
        ReplacedCase{"Truncated", R"({"FileVersion":2.200000047683716,"Gold":5)", "读档错误"},
        ReplacedCase{"NotJson", "not an archive", "读档错误"},
        ReplacedCase{"WrongKind", R"({"FileVersion":2.200000047683716,"Gold":"lots"})", "读档错误"},
        ReplacedCase{"OtherVersion", R"({"FileVersion":2.1,"Gold":999})",
                     "存档版本不一样，重新存档"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GameDataTest, MissingKeyKeepsTheConstructorValueAndExtraKeyIsDropped) {
    std::string text = kFirstArchive;
    text.replace(text.find(R"("HeavyBallCount":1,)"), 19, "");
    text.insert(1, R"("Nickname":"ace",)");
    WriteArchive(text);
    Data().InitInfo();
    EXPECT_EQ(Game().PlayerInfo().HeavyBallCount, 0);
    Game().AddGold(0);
    EXPECT_EQ(ArchiveText().find("Nickname"), std::string::npos);
}

TEST_F(GameDataTest, NonAsciiTextIsEscapedAndReadsBack) {
    Data().InitInfo();
    Game().PlayerInfo().ResurgenceTime = "2026年12月 ¥";
    Game().Save();
    EXPECT_NE(ArchiveText().find(R"("ResurgenceTime":"2026\u5E7412\u6708 \u00A5")"),
              std::string::npos);
    ResetData();
    Data().InitInfo();
    EXPECT_EQ(Game().PlayerInfo().ResurgenceTime, "2026年12月 ¥");
}

TEST_F(GameDataTest, FloatsAreWrittenWithAPointAndReadBack) {
    Data().InitInfo();
    Game().SaveCubeInfo({game::CubeInfo{3, 1.0f, -0.25f, 0.0f, 90.0f, 0.0f, 0.0f}});
    EXPECT_NE(ArchiveText().find(R"({"level":3,"x":1.0,"y":-0.25,"z":0.0,"rotationX":90.0,)"),
              std::string::npos);
    ResetData();
    Data().InitInfo();
    const auto& list = Game().ModelInfo().CubeDataList;
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].x, 1.0f);
    EXPECT_EQ((*list)[0].rotationX, 90.0f);
}

TEST_F(GameDataTest, FailedSaveLeavesThePreviousArchiveIntactAndLogs) {
    Data().InitInfo();
    Game().AddGold(5);
    const std::string before = ArchiveText();
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::create_directory(ArchivePath() + ".tmp");
    Game().AddGold(7);
    EXPECT_TRUE(log.Contains("存档失败"));
    EXPECT_EQ(ArchiveText(), before);
    EXPECT_EQ(Game().PlayerInfo().Gold, 112);  // the state in memory stays in use
    std::filesystem::remove(ArchivePath() + ".tmp");
    Game().AddGold(1);  // the next save tries again
    EXPECT_NE(ArchiveText().find(R"("Gold":113)"), std::string::npos);
}

TEST_F(GameDataTest, ArchiveWithByteOrderMarkLoads) {
    std::string text = kFirstArchive;
    text.replace(text.find(R"("Gold":100)"), 10, R"("Gold":321)");
    WriteArchive("\xEF\xBB\xBF" + text);
    Data().InitInfo();
    EXPECT_EQ(Game().PlayerInfo().Gold, 321);
}

}  // namespace
