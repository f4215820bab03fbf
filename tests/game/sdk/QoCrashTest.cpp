// The crash reporter in the running engine, against the real library: which log lines become
// reports and how, the files the library writes, auto-quit, and the direct calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/sdk/QoCrash.h"
#include "tests/game/sdk/VexoFixture.h"

namespace qocrash_test {
// Errors and exceptions that reach the engine's log become reports, and the tests watch them at
// two points: the arguments the library received, parsed from the journal by Reports, and the
// files it wrote, read by ReportFiles. The log level decides whether a line is reported, and its
// text decides the name and reason. Reports empties the journal as it reads, so each test stores
// the result once and checks that copy. BoardException has a named namespace so that its qualified
// name can be compared exactly.
struct BoardException : std::runtime_error {
    using std::runtime_error::runtime_error;
};
}  // namespace qocrash_test

namespace {

using vexo::LogPriority;
using vexo::QoCrash;
using Lines = std::vector<std::string>;

class QoCrashTest : public sdktest::VexoTest {
protected:
    // The reportException2 calls the library received: the fields after the entry point's name.
    std::vector<Lines> Reports() {
        std::vector<Lines> reports;
        for (const std::string& line : control.Journal()) {
            // The tab at the end of the prefix keeps out entry points whose names merely begin the
            // same way. Lines skipped here are gone from the journal too.
            if (line.rfind("Vexo_QoCrash_reportException2\t", 0) != 0) continue;
            Lines fields;
            std::size_t start = line.find('\t') + 1;
            // The loop cuts at each tab and the push after it takes the last field, which has no
            // tab behind it. Empty fields are kept: "a", tab, tab, "b" gives three fields.
            for (std::size_t end; (end = line.find('\t', start)) != std::string::npos;
                 start = end + 1)
                fields.push_back(line.substr(start, end - start));
            fields.push_back(line.substr(start));
            reports.push_back(fields);
        }
        return reports;
    }

    std::vector<std::string> ReportFiles() {
        std::vector<std::string> texts;
        std::error_code ec;
        // A missing folder counts as no reports, while a file that cannot be read still adds an
        // empty text, so the number of files stays right.
        for (const auto& e : std::filesystem::directory_iterator(DataDir() / "crash-reports", ec))
            texts.push_back(engine::ReadWholeFile(e.path()).value_or(""));
        return texts;
    }
};

TEST_F(QoCrashTest, PlainLinesAndWarningsAreNeverReported) {
    ASSERT_TRUE(QoCrash::isInitialized());
    engine::Log::Info("Level 3 started");
    // The text looks like an uncaught exception, but the warning level alone keeps it from being
    // reported.
    engine::Log::Warning("Unhandled Exception: System.Exception: only a warning");
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(ReportFiles().empty());
}

TEST_F(QoCrashTest, AnErrorLineIsReportedWithTheStackOfItsCaller) {
    engine::Log::Error("读档错误");
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    const Lines& r = reports[0];
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0], "4");
    EXPECT_EQ(r[1], "ZarvoError");
    EXPECT_EQ(r[2], "读档错误");
    // Captured where the error was logged: the test body is the first frame.
    EXPECT_EQ(r[3].find("QoCrashTest_AnErrorLineIsReportedWithTheStackOfItsCaller_Test.TestBody"),
              0u)
        << r[3];
    // The last field follows the auto-quit setting: "0" here, "1" once a test has turned it on.
    EXPECT_EQ(r[4], "0");
    const auto files = ReportFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0].find("type: ZarvoError\nmessage: 读档错误\n"), std::string::npos);
}

TEST_F(QoCrashTest, AnExceptionEscapingAComponentIsReportedWithItsCallback) {
    struct Thrower : engine::Component {
        void Update() override { throw qocrash_test::BoardException("no room left"); }
    };
    struct Other : engine::Component {
        void LateUpdate() override { throw std::out_of_range("row 9"); }
    };
    auto& go = engine::CreateGameObject("t");
    go.AddComponent<Thrower>();
    go.AddComponent<Other>();
    // Both components throw within this one frame. The engine has to catch the first exception and
    // carry on, or the LateUpdate of the second would never be reached.
    RunFrames(1);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0][1], "qocrash_test::BoardException");
    EXPECT_EQ(reports[0][2], "no room left");
    // The journal writes a line break as a backslash and an n, so a stack of many frames stays
    // inside one field of one line.
    EXPECT_EQ(reports[0][3].rfind("Thrower.Update ()\\n", 0), 0u) << reports[0][3];
    // No "Exception" in the line: the default name, and the whole line as the reason.
    EXPECT_EQ(reports[1][1], "ZarvoException");
    // Compare the first report: there the type name contains "Exception", so the line is split at
    // the colon into name and reason.
    EXPECT_EQ(reports[1][2], "std::out_of_range: row 9");
    EXPECT_EQ(reports[1][3].rfind("Other.LateUpdate ()\\n", 0), 0u);
}

TEST_F(QoCrashTest, TheSummaryLineGoesToTheLibrarysLog) {
    engine::Log::Exception("System.InvalidOperationException: closed", "Shop.Buy () \n");
    const Lines journal = control.Journal();
    // The summary is sent before the report itself, so at least two calls must have arrived.
    ASSERT_GE(journal.size(), 2u);
    // The name and reason are joined by a space in place of the colon. The space after "Shop.Buy
    // ()" is trimmed, and a line break is added before the closing stars.
    EXPECT_EQ(journal[0],
              "Vexo_QoCrash_printLog\t5\tReportException: System.InvalidOperationException closed"
              "\\n*********\\nShop.Buy ()\\n\\n*********");
}

TEST_F(QoCrashTest, WithAutoQuitTheFirstReportAsksToQuitAndLaterOnesAreSilent) {
    control.setQuitEnabled(0);  // the library would end this test's process
    QoCrash::setAutoQuitApplicationAfterReport(true);
    engine::Log::Error("first");
    engine::Log::Error("second");
    engine::Log::Exception("System.Exception: third");
    const auto reports = Reports();
    // Three lines were logged, two errors and one exception, so the silence covers both kinds.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][2], "first");
    EXPECT_EQ(reports[0][4], "1");
    EXPECT_EQ(ReportFiles().size(), 1u);
}

TEST_F(QoCrashTest, WithoutAutoQuitReportsGoOn) {
    QoCrash::init();  // a second init installs nothing twice
    engine::Log::Error("first");
    engine::Log::Error("second");
    const auto reports = Reports();
    // Two errors give two reports; a log hook installed twice would have given four.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1][2], "second");
    EXPECT_EQ(reports[1][4], "0");
}

TEST_F(QoCrashTest, DirectCallsPassStraightThrough) {
    // The placeholders are filled on the game's side, so the library receives the finished text.
    QoCrash::printLog(LogPriority::Warn, "{0} merged into {1}", {"1024", "2048"});
    // An empty message is dropped before it reaches the library, which is why four calls leave
    // three journal lines.
    QoCrash::printLog(LogPriority::Error, "");
    QoCrash::setUserSceneTag("shop");
    // This goes to a different entry point from the one used for log lines, so the test reads the
    // journal itself; Reports would skip it.
    QoCrash::reportException("Manual", "by hand", "Here.There ()");
    EXPECT_EQ(control.Journal(),
              (Lines{"Vexo_QoCrash_printLog\t3\t1024 merged into 2048",
                     "Vexo_QoCrash_setUserSceneTag\tshop",
                     "Vexo_QoCrash_reportException\t4\tManual\tby hand\tHere.There ()"}));
    const auto files = ReportFiles();
    ASSERT_EQ(files.size(), 1u);
    // The tag was set before the report, and the library writes it into the file although it is
    // not among the report's arguments.
    EXPECT_NE(files[0].find("scene tag: shop\n"), std::string::npos) << files[0];
    EXPECT_NE(files[0].find("trace:\nHere.There ()\n"), std::string::npos) << files[0];
}

TEST_F(QoCrashTest, NothingIsReportedBeforeInit) {
    // This undoes the init done by the fixture, while the engine and the library stay up, so the
    // error below is logged with no reporter listening.
    QoCrash::ResetForTests();
    engine::Log::Error("early");
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
