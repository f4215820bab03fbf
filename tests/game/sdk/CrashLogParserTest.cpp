// The crash reporter's text rules as tables of real-looking log texts: what a line reports under
// which name and reason, how traces are cleaned, and the shape of exception frames.
#include "game/sdk/CrashLogParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vexo::CrashLogParser;
using vexo::LogPriority;

// Holds the rules that turn a log line into a crash report, each shown by input and exact output.
// The table below runs through ReportFromLog, one row for each rule, and the later tests take the
// steps one by one: the choice of name, the missing trace, the cleaning of a trace, the formatting
// of exception frames and the filling of placeholders. A row gives the line's priority, message
// and trace, followed by the name, reason and trace expected in the report.
struct LogCase {
    // Printed with every failed check, since it is the only thing that tells the rows apart.
    const char* what;
    LogPriority priority;
    std::string message;
    // The trace that came with the line, empty when there was none.
    std::string stackTrace;
    std::string name;
    std::string reason;
    std::string trace;  // as the report sends it
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<LogCase>& LogCases() {
    // For an unhandled exception the name is what follows the last dot: System.IO.IOException
    // gives IOException. A dot in first place does not count, so .Weird stays whole, and Broken.
    // leaves nothing, so the default name is used. The rest is split at " at ": the first part is
    // the reason, and each later part becomes a frame on its own line. The prefix has to open the
    // message, or the line is reported whole.
    static const std::vector<LogCase> cases = {
        {"an error line of the game's own is reported under the default name", LogPriority::Error,
         "读档错误: persistentInfo.json", "", "ZarvoError", "读档错误: persistentInfo.json",
         "Empty"},
        {"an exception line without the word is reported whole under the default name",
         LogPriority::Exception, "std::runtime_error: boom", "Cube.Update () \n", "ZarvoException",
         "std::runtime_error: boom", "Cube.Update ()\n"},
        {"an exception line names its type and message", LogPriority::Exception,
         "NullReferenceException: Object reference not set to an instance of an object",
         "BattleManager.TestPass () (at /home/dev/Doubledrop/Assets/Scripts/BattleManager.cs:212)\n"
         "UIManager.Close () (at /home/dev/Doubledrop/Assets/Scripts/UIManager.cs:40)\n",
         "NullReferenceException", "Object reference not set to an instance of an object",
         "BattleManager.TestPass () (at /Assets/Scripts/BattleManager.cs:212)\n"
         "UIManager.Close () (at /Assets/Scripts/UIManager.cs:40)\n"},
        {"the message of an exception line runs over line breaks", LogPriority::Exception,
         "game::BadBoardException:   row 3\ncolumn 4  ", "", "game::BadBoardException",
         "row 3\ncolumn 4", "Empty"},
        {"an unhandled exception names the last part of a dotted type and its frames",
         LogPriority::Error,
         "Unhandled Exception: System.NullReferenceException: Object reference not set at "
         "Game.Board.Drop () [0x00000] in <filename unknown>:0 at Game.Main.Update () [0x00000] "
         "in <filename unknown>:0 ",
         "", "NullReferenceException", "Object reference not set",
         "Game.Board.Drop ()\nGame.Main.Update ()\n"},
        {"the frames of an unhandled exception follow the trace it came with", LogPriority::Error,
         "Unhandled Exception: System.ArgumentException: bad level at Game.Level.Load (Int32 id)",
         "Main.Start ()", "ArgumentException", "bad level",
         "Main.Start ()\nGame.Level.Load (Int32 id)\n"},
        {"a type whose only dot is its first character keeps it", LogPriority::Error,
         "Unhandled Exception: .Weird: nothing to see", "", ".Weird", "nothing to see", "Empty"},
        {"a type ending in a dot leaves no name: the default one", LogPriority::Error,
         "Unhandled Exception: Broken.: detail", "", "ZarvoError", "detail", "Empty"},
        {"an unhandled line without frames keeps its whole detail", LogPriority::Error,
         "Unhandled Exception: System.IO.IOException:   disk full  ", "", "IOException",
         "disk full", "Empty"},
        {"a Lua error splits at its traceback", LogPriority::Error,
         "Unhandled Exception: LuaInterface.LuaScriptException: main.lua:12: attempt to index nil "
         "stack traceback: [C]: in function 'error' [string \"main.lua\"]:12: in main chunk",
         "", "LuaScriptException", "main.lua:12: attempt to index nil ",
         "[C]. in function 'error'\n[string \"main.lua\"].12. in main chunk\n"},
        {"an error line that only looks unhandled further on is not parsed", LogPriority::Error,
         "Load failed. Unhandled Exception: X.Y: z", "", "ZarvoError",
         "Load failed. Unhandled Exception: X.Y: z", "Empty"},
        {"an empty message reports an empty reason", LogPriority::Error, "", "", "ZarvoError", "",
         "Empty"},
    };
    return cases;
}

TEST(CrashLogParser, LogLinesBecomeReports) {
    for (const LogCase& c : LogCases()) {
        const auto report =
            CrashLogParser::ReportFromLog(c.priority, "", c.message, c.stackTrace, {});
        // Stops the test here, because the report is dereferenced in the next lines.
        ASSERT_TRUE(report) << c.what;
        EXPECT_EQ(report->name, c.name) << c.what;
        // Outer spaces are trimmed from ordinary messages, so "  disk full  " becomes "disk full".
        // The text before a Lua traceback keeps its trailing space.
        EXPECT_EQ(report->reason, c.reason) << c.what;
        // Frames under Assets lose the folders before it and keep the colon before the line
        // number. Elsewhere colons become dots, as in the Lua frame, where "[C]:" becomes "[C].".
        EXPECT_EQ(report->stackTrace, c.trace) << c.what;
    }
}

TEST(CrashLogParser, AGivenNameWinsOverTheParsedType) {
    const auto report = CrashLogParser::ReportFromLog(LogPriority::Exception, "Custom",
                                                      "NullReferenceException: gone", "", {});
    ASSERT_TRUE(report);
    // The given name replaces only the type. The message is still split, so the reason is "gone"
    // and not the whole line.
    EXPECT_EQ(report->name, "Custom");
    EXPECT_EQ(report->reason, "gone");
}

TEST(CrashLogParser, AMissingTraceIsCapturedAsItIsOrBecomesEmpty) {
    // The captured text is not cleaned: the colon in a:1 stays, where CleanStackTrace would turn
    // it into a dot.
    EXPECT_EQ(CrashLogParser::ReportTrace("", [] { return std::string("Here.Now () (at a:1)\n"); }),
              "Here.Now () (at a:1)\n");
    // A capture that returns nothing ends in the same word as having no capture.
    EXPECT_EQ(CrashLogParser::ReportTrace("", [] { return std::string(); }), "Empty");
}

TEST(CrashLogParser, CleaningDropsNoiseAndDotsColonsOutsideTheAssetsPath) {
    // Nine lines go in and three come out. The reporter's own frame, the two blank lines, the
    // generic collection, the enumerator and the constructor are dropped.
    const std::string trace =
        "  QoCrash.reportException (Boolean uncaught) (at /p/Assets/QoCrash.cs:9)\n"
        "\n"
        "   \t\n"
        "System.Collections.Generic.List`1.ForEach (Action`1 action)\n"
        "ShimEnumerator.MoveNext ()\n"
        "Cube..ctor ()\n"
        "Cube.OnCollisionEnter (Collision c) (at /home/dev/Doubledrop/ASSETS/Scripts/Cube.cs:88)\n"
        "  Planks.Open () (at game/battle/Planks.cpp:41)  \n"
        "engine::World::Update (float)\n";
    const auto cleaned = CrashLogParser::CleanStackTrace(trace);
    ASSERT_TRUE(cleaned);
    // Assets is found in any case and keeps its spelling. Only that line keeps its colon, while
    // Planks.cpp:41 becomes Planks.cpp.41 and engine::World becomes engine..World. Outer spaces
    // go, and each line kept ends in a line break.
    EXPECT_EQ(*cleaned,
              "Cube.OnCollisionEnter (Collision c) (at /ASSETS/Scripts/Cube.cs:88)\n"
              "Planks.Open () (at game/battle/Planks.cpp.41)\n"
              "engine..World..Update (float)\n");
}

TEST(CrashLogParser, ExceptionFramesNameTypeMethodParametersAndPlace) {
    // Fills a frame from plain values, so that each row below reads like the frame it describes.
    auto frame = [](std::string type, std::string method, std::vector<std::string> params,
                    std::string file, int line) {
        engine::StackFrame f;
        f.typeName = std::move(type);
        f.methodName = std::move(method);
        f.parameterTypes = std::move(params);
        f.file = std::move(file);
        f.line = line;
        return f;
    };
    const std::vector<engine::StackFrame> frames = {
        frame("Cube", "Merge", {"int", "Cube&"}, "/home/dev/Doubledrop/Assets/Scripts/Cube.cs", 12),
        frame("Board", "Load", {}, "C:\\proj\\Assets\\Board.cs", 3),
        frame("Main", "Start", {}, "Assets/Main.cs", 7),
        frame("World", "Update", {"float"}, "/src/engine/core/World.cpp", 242),
        frame("", "main", {}, "unknown", 0),
        frame("Thread", "Run", {}, "", 0),
    };
    // A path is cut to start at /Assets, with backslashes turned into slashes first. One that
    // already begins with Assets, or does not contain it, stays whole. An empty or "unknown" file
    // leaves out the place but not the space before it, and an empty type leaves out the dot as
    // well.
    EXPECT_EQ(CrashLogParser::FormatFrames(frames),
              "Cube.Merge (int, Cube&) (at /Assets/Scripts/Cube.cs:12)\n"
              "Board.Load () (at /Assets/Board.cs:3)\n"
              "Main.Start () (at Assets/Main.cs:7)\n"
              "World.Update (float) (at /src/engine/core/World.cpp:242)\n"
              "main () \n"
              "Thread.Run () \n");
}

TEST(CrashLogParser, PlaceholdersAreFilledOnceAndOthersKept) {
    // The text is gone through once, so a {0} that arrives inside a value is not filled again.
    EXPECT_EQ(CrashLogParser::Fill("ReportException: {0} {1}\n*********\n{2}\n*********",
                                   {"Boom", "why {0}", "T.M ()"}),
              "ReportException: Boom why {0}\n*********\nT.M ()\n*********");
    // {1} and {0} become b and a. {2} has no value, {x} is no number and the last brace is not
    // closed, so these three stay as written.
    EXPECT_EQ(CrashLogParser::Fill("{1}{0}{2}{x}{", {"a", "b"}), "ba{2}{x}{");
    EXPECT_EQ(CrashLogParser::DefaultName(LogPriority::Exception), "ZarvoException");
}

}  // namespace
