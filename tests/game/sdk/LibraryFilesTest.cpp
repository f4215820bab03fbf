// The files the library keeps in the data folder: crash reports that do not pile up (one a
// distinct error, a count of its repeats, a folder within its limits), files private to the
// player and never written through a planted link, and logs that stay within their limit.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/sdk/QoAnalytics.h"
#include "game/sdk/QoCrash.h"
#include "game/sdk/QoGames.h"
#include "tests/game/sdk/VexoFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using vexo::LogPriority;
using vexo::QoCrash;

// Makes reports, logs and ids through the game's own calls, then inspects what lies on disk in the
// fixture's data folder. The library does its writing on its own thread, so a test has to call
// control.flush() between the call and the look at the files; ReportFiles does this itself, and
// ReportsWith goes through it. The same one-mebibyte limit is applied to the total of the reports
// and to a single log file.
constexpr std::uintmax_t kLimit = 1024 * 1024;

class LibraryFilesTest : public sdktest::VexoTest {
protected:
    fs::path Reports() const { return DataDir() / "crash-reports"; }

    // Report file name → text, for the reports in the folder.
    std::map<std::string, std::string> ReportFiles() {
        // Without this the folder could be read before the library's thread has written the latest
        // report.
        control.flush();
        std::map<std::string, std::string> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(Reports(), ec)) {
            const std::string name = e.path().filename().string();
            // The prefix leaves out other files, such as notes.txt and temporary files whose names
            // begin with a dot. A report that cannot be read makes value() throw, which fails the
            // test.
            if (name.starts_with("crash-")) files[name] = engine::ReadWholeFile(e.path()).value();
        }
        return files;
    }

    // How many reports carry this text.
    int ReportsWith(const std::string& part) {
        int n = 0;
        // Each report adds 0 or 1, however often the text occurs in it.
        for (const auto& [name, text] : ReportFiles())
            n += text.find(part) != std::string::npos;
        return n;
    }
};

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(LibraryFilesTest, ASaveThatKeepsFailingLeavesOneReportAnErrorWithItsRepeats) {
    // The two errors alternate, so a repeat has to be recognised even when another error came in
    // between.
    for (int save = 0; save < 6; ++save) {
        engine::Log::Error("cannot write the save: No space left on device");
        engine::Log::Error("the save is lost");
    }
    const auto files = ReportFiles();
    ASSERT_EQ(files.size(), 2u);
    // Six of each: five repeats, on the disk as of the last power of two until the session ends.
    for (const auto& [name, text] : files)
        EXPECT_TRUE(Has(text, "\nrepeats: 4\n")) << text;
    EXPECT_EQ(ReportsWith("message: cannot write the save: No space left on device\n"), 1);
    EXPECT_EQ(ReportsWith("message: the save is lost\n"), 1);
}

TEST_F(LibraryFilesTest, AnErrorIsItsTypeMessageAndInnermostFrame) {
    QoCrash::reportException("IOError", "disk full", "Save.Write ()\nGame.Merge ()\n");
    const struct {
        const char* type;
        const char* message;
        const char* trace;
        // True when the case counts as a repeat of the error reported above, and so adds no file.
        bool same;
    } cases[] = {
        {"IOError", "disk full", "Save.Write ()\nShop.Buy ()\n", true},
        {"IOError", "disk full", "\n  Save.Write ()\n", true},
        // The same function at another line (a loop the compiler unrolled) is the same place.
        {"IOError", "disk full", "Save.Write () (at /assets/Save.cs:12)\n", true},
        {"IOError", "disk full", "Save.Flush ()\nGame.Merge ()\n", false},
        {"IOError", "read only", "Save.Write ()\nGame.Merge ()\n", false},
        {"EOFError", "disk full", "Save.Write ()\nGame.Merge ()\n", false},
    };
    // Starts at 1 for the report made before the table. The three repeats leave it there and the
    // three new errors raise it, so the sizes run 1, 1, 1, 2, 3, 4.
    std::size_t expected = 1;
    for (const auto& c : cases) {
        QoCrash::reportException(c.type, c.message, c.trace);
        expected += c.same ? 0 : 1;
        EXPECT_EQ(ReportFiles().size(), expected) << c.type << " " << c.message << " " << c.trace;
    }
    // Three repeats were seen, but the file was last rewritten at the second, the highest power of
    // two reached. The other reports have no repeats, so just one file matches.
    EXPECT_EQ(ReportsWith("\nrepeats: 2\n"), 1) << "the first error, seen three times more";
}

TEST_F(LibraryFilesTest, TheFolderKeepsTheNewestFiftyReports) {
    // Reports of an earlier session, a file of the player's own and a write cut short.
    fs::create_directories(Reports());
    for (int i = 1; i <= 3; ++i) {
        const auto old = Reports() / ("crash-20200101-000000-7-00000" + std::to_string(i) + ".txt");
        ASSERT_TRUE(engine::WriteFileAtomically(old, "vexo crash report\n"));
        // The files have only just been written, so their times are set back by 24, 48 and 72
        // hours to make them older than the reports that follow.
        fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(24 * i));
    }
    ASSERT_TRUE(engine::WriteFileAtomically(Reports() / "notes.txt", "mine\n"));
    ASSERT_TRUE(engine::WriteFileAtomically(Reports() / ".crash-x.txt.tmp-abcdefghij", "half"));

    // With the 3 old reports this makes 58, so 8 must go: the old ones and failures 0 to 4, which
    // leaves 5 to 54.
    for (int i = 0; i < 55; ++i)
        QoCrash::reportException("Error", "failure " + std::to_string(i), "Game.Step ()\n");
    const auto files = ReportFiles();
    EXPECT_EQ(files.size(), 50u);
    for (const auto& [name, text] : files)
        EXPECT_FALSE(name.starts_with("crash-2020")) << "the oldest go first";
    // The newline after the number keeps "failure 5" from also matching "failure 50".
    for (int i = 0; i < 55; ++i)
        EXPECT_EQ(ReportsWith("message: failure " + std::to_string(i) + "\n"), i < 5 ? 0 : 1) << i;
    EXPECT_TRUE(fs::exists(Reports() / "notes.txt")) << "only reports are removed";
    EXPECT_FALSE(fs::exists(Reports() / ".crash-x.txt.tmp-abcdefghij"));
}

TEST_F(LibraryFilesTest, TheFolderStaysWithinOneMebibyte) {
    // Uncut, 40 reports of 60 KiB each would come to 2400 KiB, more than twice the limit. The
    // differing type names keep them from being folded into one.
    const std::string message(20 * 1024, 'm'), trace(40 * 1024, 't');
    for (int i = 0; i < 40; ++i)
        QoCrash::reportException("Error" + std::to_string(i), message, trace);
    std::uintmax_t bytes = 0;
    const auto files = ReportFiles();
    for (const auto& [name, text] : files) {
        bytes += text.size();
        EXPECT_LT(text.size(), 33u * 1024) << "a report keeps a part of a huge message or trace";
        EXPECT_TRUE(Has(text, " [cut]\n")) << name;
    }
    EXPECT_LE(bytes, kLimit);
    // Were the total lower than this, one more report would have fitted, and one had been removed
    // without need.
    EXPECT_GT(bytes, kLimit - 33 * 1024) << "no more than one report's worth short of the limit";
    EXPECT_EQ(ReportsWith("type: Error39\n"), 1) << "the newest stays";
    EXPECT_EQ(ReportsWith("type: Error0\n"), 0);
}

TEST_F(LibraryFilesTest, EveryFileTheLibraryWritesIsPrivate) {
    // This mask lets the group and others read new files, so the private permissions checked below
    // must come from the library and not from the mask the test happens to run under.
    const mode_t before = ::umask(022);
    // The folder may exist from SetUp; removing it makes the library create it anew under this
    // mask.
    fs::remove_all(DataDir() / "vexo");
    EXPECT_EQ(vexo::QoGames::getUserId().size(), 36u);
    vexo::QoAnalytics::startLevel("1");
    QoCrash::printLog(LogPriority::Info, "{0}", {"hello"});
    engine::Log::Error("the board is gone");
    // The mask belongs to the whole process, so the library's thread must finish creating files
    // before the old one is put back.
    control.flush();
    ::umask(before);

    const auto files = ReportFiles();
    ASSERT_EQ(files.size(), 1u);
    const fs::perms file = fs::perms::owner_read | fs::perms::owner_write;
    for (const fs::path& path :
         {DataDir() / "vexo" / "user-id", DataDir() / "vexo" / "log.txt",
          DataDir() / "vexo" / "analytics.log", Reports() / files.begin()->first})
        EXPECT_EQ(fs::status(path).permissions(), file) << path;
    for (const fs::path& path : {DataDir() / "vexo", Reports()})
        EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all) << path;
}

TEST_F(LibraryFilesTest, APlantedLinkIsNeverWrittenThrough) {
    const testsupport::TempDir elsewhere("elsewhere");
    const fs::path victim = elsewhere / "victim.txt";
    ASSERT_TRUE(engine::WriteFileAtomically(victim, "precious\n"));
    control.flush();  // the session's first log line is written
    const struct {
        fs::path link;
        void (*write)();
    } cases[] = {
        // The temporary name the user id was written through.
        {"vexo/user-id.tmp", [] { vexo::QoGames::getUserId(); }},
        {"vexo/log.txt", [] { QoCrash::printLog(LogPriority::Info, "{0}", {"hello"}); }},
        {"vexo/analytics.log", [] { vexo::QoAnalytics::startLevel("1"); }},
    };
    for (const auto& c : cases) {
        // A symlink cannot be created over an existing name. Where there is no file yet, the
        // removal does nothing.
        fs::remove(DataDir() / c.link);
        fs::create_symlink(victim, DataDir() / c.link);
        c.write();
        control.flush();
        EXPECT_EQ(engine::ReadWholeFile(victim), "precious\n") << c.link;
        // The link must still be there: the library neither follows it nor puts a file of its own
        // in its place.
        EXPECT_TRUE(fs::is_symlink(DataDir() / c.link)) << c.link;
    }
    const auto id = engine::ReadWholeFile(DataDir() / "vexo" / "user-id");
    EXPECT_EQ(id, vexo::QoGames::getUserId() + "\n") << "the id is kept all the same";

    // A link in place of the reports' folder: nothing is written where it leads.
    fs::create_directory_symlink(elsewhere, Reports());
    engine::Log::Error("the board is gone");
    control.flush();
    // The one entry is victim.txt itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);
}

TEST_F(LibraryFilesTest, ALogStaysWithinItsLimitWithTheLineThatWouldCrossIt) {
    const fs::path log = DataDir() / "vexo" / "log.txt";
    const fs::path older = DataDir() / "vexo" / "log.txt.1";
    const std::string text(100, 'a');
    // "<time>\tInfo\t<text>\n"
    auto lineOf = [](const std::string& t) { return std::uintmax_t{t.size() + 27}; };
    const std::uintmax_t line = lineOf(text);
    const struct {
        std::uintmax_t before;
        std::string text;
        bool moved;  // the old log moved to log.txt.1
    } cases[] = {
        {kLimit - 4096, text, false},
        {kLimit - line, text, false},  // exactly at the limit with the line
        {kLimit - line + 1, text, true},
        {0, std::string(2 * kLimit, 'b'), false},  // cut to fit
    };
    for (const auto& c : cases) {
        // Lines still waiting from the previous case must be written before the log is replaced,
        // or they would add to its size.
        control.flush();
        // A file left by an earlier case would make the check for a moved log pass or fail
        // wrongly.
        fs::remove(older);
        ASSERT_TRUE(engine::WriteFileAtomically(log, std::string(c.before, 'x')));
        QoCrash::printLog(LogPriority::Info, "{0}", {c.text});
        control.flush();
        SCOPED_TRACE(c.before);
        EXPECT_LE(fs::file_size(log), kLimit);
        EXPECT_EQ(fs::exists(older), c.moved);
        if (c.moved) {
            // The old log is moved whole and without the new line.
            EXPECT_EQ(fs::file_size(older), c.before);
        }
        const std::uintmax_t added = lineOf(c.text);
        // After a move the new log holds just the added line. Otherwise the sizes add up, capped
        // at the limit: the last case offers 2097179 bytes to an empty log and leaves 1048576.
        EXPECT_EQ(fs::file_size(log), c.moved ? added : std::min(kLimit, c.before + added));
    }
}

}  // namespace
