/*
 * Checks how the saved game is loaded, replaced, protected and written, by planting or breaking
 * the archive on disk and then starting the data layer with InitInfo. An archive that is read but
 * not usable gives way to the defaults, with a dated copy unless it was empty; one that cannot be
 * read or set aside stays as it is, and saving is blocked until the next start. Changes go through
 * Game() to a background writer, so the tests flush before they look at the disk. ResetData stands
 * for a restart, and injected faults last until they are cleared.
 */
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"

#include "tests/game/data/GameDataFixture.h"

namespace {

using testsupport::GameDataTest;
using testsupport::kFirstArchive;

TEST_F(GameDataTest, FirstStartWritesTheDefaultArchiveByteForByte) {
    Data().InitInfo();
    EXPECT_EQ(ArchiveText(), kFirstArchive);
    // A missing archive is a normal first start, so it is logged neither as a read error nor as a
    // version mismatch.
    EXPECT_FALSE(log.Contains("读档错误"));
    EXPECT_FALSE(log.Contains("存档版本不一样"));
}

TEST_F(GameDataTest, StoredArchiveIsUsedAsIs) {
    Data().InitInfo();
    Game().AddGold(23);
    // Flushes the save and then drops the singletons, so the 123 below (100 + 23) can only come
    // from the file.
    ResetData();
    Data().InitInfo();
    EXPECT_EQ(Game().PlayerInfo().Gold, 123);
}

struct ReplacedCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::string text;
    const char* logLine;  // nullptr: nothing logged
    bool keepsCopy;       // the old file is kept beside the new one under a dated name
};

class ReplacedArchive : public GameDataTest, public ::testing::WithParamInterface<ReplacedCase> {};

TEST_P(ReplacedArchive, IsReplacedByTheDefaultArchive) {
    WriteArchive(GetParam().text);
    Data().InitInfo();
    EXPECT_EQ(ArchiveText(), kFirstArchive);
    // Nothing of the old file leaks in: the truncated case carried 5 and the other version 999.
    EXPECT_EQ(Game().PlayerInfo().Gold, 100);
    if (GetParam().logLine) {
        EXPECT_TRUE(log.Contains(GetParam().logLine));
    } else {
        EXPECT_FALSE(log.Contains("读档错误"));
        EXPECT_FALSE(log.Contains("存档版本不一样"));
    }
    const auto copies = DatedCopies();
    if (!GetParam().keepsCopy) {
        EXPECT_TRUE(copies.empty());
        return;
    }
    // Stops the test unless there is exactly one copy, because copies[0] is read next.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(engine::ReadWholeFile(copies[0]), GetParam().text);
    EXPECT_TRUE(log.Contains("旧存档另存为：" + copies[0].string()));
}

// The two cases without content keep no copy, as there is nothing to lose. Truncated and WrongKind
// carry the current version, so only their damage can cause the refusal; OtherVersion is sound
// JSON that differs in its version.
INSTANTIATE_TEST_SUITE_P(
    Archives, ReplacedArchive,
    ::testing::Values(
        ReplacedCase{"Empty", "", "存档为空，重新存档", false},
        ReplacedCase{"OnlyAByteOrderMark", "\xEF\xBB\xBF", "存档为空，重新存档", false},
        ReplacedCase{"Truncated", R"({"FileVersion":2.200000047683716,"Gold":5)", "读档错误", true},
        ReplacedCase{"NotJson", "not an archive", "读档错误", true},
        ReplacedCase{"WrongKind", R"({"FileVersion":2.200000047683716,"Gold":"lots"})", "读档错误",
                     true},
        ReplacedCase{"OtherVersion", R"({"FileVersion":2.1,"Gold":999})",
                     "存档版本不一样，重新存档", true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GameDataTest, AnArchiveFarTooLargeIsSetAsideUnreadAndAFreshOneStarts) {
    WriteArchive(R"({"FileVersion":2.200000047683716,"Gold":5})");
    // Grows the file to 1,073,741,824 bytes. The added part reads as zeros and takes up almost no
    // disk space.
    std::filesystem::resize_file(ArchivePath(), std::uintmax_t{1} << 30);  // sparse
    struct stat before {};
    ASSERT_EQ(::stat(ArchivePath().c_str(), &before), 0);
    Data().InitInfo();
    EXPECT_EQ(ArchiveText(), kFirstArchive);
    EXPECT_TRUE(log.Contains("读档错误"));
    const auto copies = DatedCopies();
    ASSERT_EQ(copies.size(), 1u);
    struct stat after {};
    ASSERT_EQ(::stat(copies[0].c_str(), &after), 0);
    // A rename within one folder keeps the inode number, while a copy would get a new one.
    EXPECT_EQ(after.st_ino, before.st_ino) << "moved aside, not copied";
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_TRUE(log.Contains("旧存档另存为：" + copies[0].string()));
}

TEST_F(GameDataTest, MissingKeyKeepsTheConstructorValueAndExtraKeyIsDropped) {
    std::string text = kFirstArchive;
    // The removed text is 19 characters including its comma, so the rest stays valid JSON.
    text.replace(text.find(R"("HeavyBallCount":1,)"), 19, "");
    text.insert(1, R"("Nickname":"ace",)");
    WriteArchive(text);
    Data().InitInfo();
    // The default archive stores 1 here, so 0 shows that a missing key falls back to the
    // constructor and not to the new-game values.
    EXPECT_EQ(Game().PlayerInfo().HeavyBallCount, 0);
    // Adding nothing leaves the balance alone and is there only to have the archive written again.
    Game().AddGold(0);
    EXPECT_EQ(ArchiveText().find("Nickname"), std::string::npos);
}

TEST_F(GameDataTest, NonAsciiTextIsEscapedAndReadsBack) {
    Data().InitInfo();
    Game().PlayerInfo().ResurgenceTime = "2026年12月 ¥";
    // The field was set directly, which saves nothing by itself.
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
    // Whole numbers keep their ".0", so 1.0f is written as 1.0 and 90.0f as 90.0.
    EXPECT_NE(ArchiveText().find(R"({"level":3,"x":1.0,"y":-0.25,"z":0.0,"rotationX":90.0,)"),
              std::string::npos);
    ResetData();
    Data().InitInfo();
    const auto& list = Game().ModelInfo().CubeDataList;
    // The list is null in a new archive, so it must be present before it is dereferenced.
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].x, 1.0f);
    EXPECT_EQ((*list)[0].rotationX, 90.0f);
}

TEST_F(GameDataTest, FailedSaveLeavesThePreviousArchiveIntactLogsWhyAndTellsThePlayerOnce) {
    Data().InitInfo();
    Game().AddGold(5);
    const std::string before = ArchiveText();
    engine::FileFaults::FailWrites(ArchivePath(), ENOSPC);
    for (int i = 0; i < 3; ++i) {
        Game().AddGold(7);
        engine::FileWriter::FlushCurrent();  // three failed writes, not one coalesced
    }
    EXPECT_EQ(log.Count("存档失败"), 3);
    EXPECT_EQ(log.Count("Files: cannot write " + ArchivePath() + ": No space left on device"), 3);
    EXPECT_EQ(ArchiveText(), before);
    // 100 + 5 + 3 * 7 = 126.
    EXPECT_EQ(Game().PlayerInfo().Gold, 126);  // the state in memory stays in use
    // Three failures in a row give one notice. Taking the notices also empties the list, which the
    // later checks rely on.
    EXPECT_EQ(Data().TakePlayerNotices(),
              std::vector<std::string>{"Progress cannot be saved: No space left on device."});

    engine::FileFaults::Clear();
    Game().AddGold(1);  // the next save tries again
    // 127 holds the three gains whose saves failed as well, because a save writes the whole state
    // and not just the last change.
    EXPECT_NE(ArchiveText().find(R"("Gold":127)"), std::string::npos);
    EXPECT_TRUE(Data().TakePlayerNotices().empty());
    // A new run of failures is news again.
    engine::FileFaults::FailWrites(ArchivePath(), EIO);
    Game().AddGold(1);
    // Called for its flush: the notice exists only once the write has failed.
    ArchiveText();
    EXPECT_EQ(Data().TakePlayerNotices(),
              std::vector<std::string>{"Progress cannot be saved: Input/output error."});
}

TEST_F(GameDataTest, ADataFolderThatIsAFileFailsEverySaveWithItsReason) {
    const auto file = DataDir() / "not-a-folder";
    std::ofstream(file) << "x";
    // The folder must be swapped before StartEngine, and the singletons reset after it, so that
    // both work with the new path.
    m_dataDir = file;
    StartEngine();
    ResetData();
    Data().InitInfo();
    Game().AddGold(1);
    engine::FileWriter::FlushCurrent();
    EXPECT_EQ(Game().PlayerInfo().Gold, 101);
    EXPECT_TRUE(log.Contains("存档失败"));
    // The one notice is about saving: a path below a plain file does not count as an unreadable
    // archive here.
    EXPECT_EQ(Data().TakePlayerNotices(),
              std::vector<std::string>{"Progress cannot be saved: Not a directory."});
}

// The parameter is the errno value that reading the archive fails with.
class UnreadableArchive : public GameDataTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnreadableArchive, IsNeverWrittenOverAndThePlayerIsTold) {
    std::string text = kFirstArchive;
    text.replace(text.find(R"("Gold":100)"), 10, R"("Gold":987)");
    WriteArchive(text);
    engine::FileFaults::FailReads(ArchivePath(), GetParam());
    // Taken from the system's own text for the error, so the expected messages fit each parameter.
    const std::string reason = std::error_code(GetParam(), std::system_category()).message();
    Data().InitInfo();
    // Played from the defaults in memory...
    EXPECT_EQ(Game().PlayerInfo().Gold, 100);
    EXPECT_TRUE(Data().IsSaveBlocked());
    EXPECT_TRUE(log.Contains("读档错误"));
    EXPECT_TRUE(log.Contains("Files: cannot read " + ArchivePath() + ": " + reason));
    EXPECT_TRUE(log.Contains("存档无法读取，本次游戏不会覆盖它：" + ArchivePath()));
    const auto notices = Data().TakePlayerNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "Your saved progress cannot be read (" + reason +
                              "). This game starts fresh and will not save over it.");
    // ...and the file is never saved over in this session.
    Game().AddGold(50);
    Game().SaveCubeInfo({});
    // Cleared before the flush inside ArchiveText, which also has to read the file.
    engine::FileFaults::Clear();
    EXPECT_EQ(ArchiveText(), text);
    EXPECT_TRUE(DatedCopies().empty());
    // A save held back by the block is not a failed save.
    EXPECT_FALSE(log.Contains("存档失败"));
    // The next start that can read it plays on with the player's progress.
    ResetData();
    Data().InitInfo();
    // The block ends with the session, so 987 from the untouched file is back.
    EXPECT_EQ(Game().PlayerInfo().Gold, 987);
}

INSTANTIATE_TEST_SUITE_P(Errors, UnreadableArchive, ::testing::Values(EACCES, EIO),
                         [](const auto& p) { return p.param == EACCES ? "Permission" : "Io"; });

TEST_F(GameDataTest, ADirectoryInPlaceOfTheArchiveIsLeftAloneAndPlayGoesOn) {
    std::filesystem::create_directory(ArchivePath());
    Data().InitInfo();
    Game().AddGold(3);
    EXPECT_TRUE(Data().IsSaveBlocked());
    EXPECT_TRUE(std::filesystem::is_directory(ArchivePath()));
    EXPECT_TRUE(log.Contains("Is a directory"));
    EXPECT_EQ(Game().PlayerInfo().Gold, 103);
}

TEST_F(GameDataTest, ADamagedArchiveThatCannotBeKeptAsideIsNotReplaced) {
    WriteArchive("{damaged");
    engine::FileFaults::FailWrites(ArchivePath(), ENOSPC);
    Data().InitInfo();
    // With the disk working again, only the block can keep the next save from replacing the
    // damaged file.
    engine::FileFaults::Clear();
    Game().AddGold(1);
    EXPECT_EQ(ArchiveText(), "{damaged");
    EXPECT_TRUE(Data().IsSaveBlocked());
    EXPECT_TRUE(log.Contains("旧存档无法另存，本次游戏不会覆盖它："));
    const auto notices = Data().TakePlayerNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("No space left on device"), std::string::npos);
}

TEST_F(GameDataTest, AnOldArchiveLoadedLazilyIsNotResetOnceItCannotBeReadToKeepACopy) {
    // GetPlayerInfo reads without the version test; the reset comes later, and must not run
    // over a file it could not keep a copy of.
    WriteArchive(R"({"FileVersion":2.1,"Gold":999})");
    ASSERT_NE(Data().GetPlayerInfo(), nullptr);
    // The fault comes after the load, so the old version is already in memory and the read that
    // fails is the one needed for the copy.
    engine::FileFaults::FailReads(ArchivePath(), EIO);
    Data().InitArchive();
    engine::FileFaults::Clear();
    Game().AddGold(1);
    EXPECT_EQ(ArchiveText(), R"({"FileVersion":2.1,"Gold":999})");
    EXPECT_TRUE(Data().IsSaveBlocked());
    EXPECT_TRUE(DatedCopies().empty());
}

TEST_F(GameDataTest, LinksAtTheArchiveAndAtTheOldTemporaryName) {
    // The archive kept elsewhere and linked in stays linked; a link planted at the temporary
    // name an older build used is removed at start, and what it points at is never written.
    const auto elsewhere = DataDir() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    std::ofstream(elsewhere / "mine.json") << kFirstArchive;
    std::filesystem::create_symlink(elsewhere / "mine.json", ArchivePath());
    std::ofstream(DataDir() / "victim") << "not the archive";
    std::filesystem::create_symlink(DataDir() / "victim", ArchivePath() + ".tmp");
    Data().InitInfo();
    Game().AddGold(11);
    // Called for its flush, so that 100 + 11 = 111 is on disk before the links are examined.
    ArchiveText();
    EXPECT_TRUE(std::filesystem::is_symlink(ArchivePath()));
    // The new value is in the link's target while the link still stands, so the save went through
    // it.
    EXPECT_NE(engine::ReadWholeFile(elsewhere / "mine.json")->find(R"("Gold":111)"),
              std::string::npos);
    EXPECT_EQ(engine::ReadWholeFile(DataDir() / "victim"), "not the archive");
    EXPECT_FALSE(std::filesystem::is_symlink(ArchivePath() + ".tmp"));
}

TEST_F(GameDataTest, ArchiveWithByteOrderMarkLoads) {
    std::string text = kFirstArchive;
    text.replace(text.find(R"("Gold":100)"), 10, R"("Gold":321)");
    // The three bytes of the UTF-8 mark precede the opening brace and must be skipped before
    // parsing.
    WriteArchive("\xEF\xBB\xBF" + text);
    Data().InitInfo();
    EXPECT_EQ(Game().PlayerInfo().Gold, 321);
}

}  // namespace
