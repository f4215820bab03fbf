/*
 * Feeds argument lists straight to the command-line parser and checks what comes back, with no
 * window or game started. A parse result carries either options or an error text, so the refusal
 * cases look for missing options plus a telling message, while the other cases first assert that
 * options exist and then read their fields. The last group passes parsed options on to two
 * predicates that sort runs by whether they pause without focus and whether they count as played
 * by a person.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

struct Bad {
    // Holds the arguments without a program name in front; an empty list is a start with no
    // options.
    std::vector<std::string> args;
    const char* named;  // the message names the bad argument
};

TEST(CommandLine, BadArgumentsAreNamed) {
    // The window sizes probe both limits from outside: 319 is one below the smallest accepted
    // side, 8193 one above the largest. The last rows are well-formed options that are refused
    // only in combination.
    const Bad cases[] = {
        {{"--frames"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--seed", "99999999999"}, "--seed"},
        {{"--mode", "tetris"}, "tetris"},
        {{"--data-dir"}, "--data-dir"},
        {{"--replay", ""}, "--replay"},
        {{"--full-screen"}, "--full-screen"},
        {{"--window"}, "--window"},
        {{"--window", "1920"}, "--window"},
        {{"--window", "1920x"}, "--window"},
        {{"--window", "x1080"}, "--window"},
        {{"--window", "1920x1080x2"}, "--window"},
        {{"--window", "-640x480"}, "--window"},
        {{"--window", "319x960"}, "--window"},
        {{"--window", "540x8193"}, "--window"},
        {{"--window", "99999999999x1080"}, "--window"},
        {{"--window", "1920X1080"}, "--window"},
        {{"--frame-times"}, "--frame-times"},
        {{"--frame-times", ""}, "--frame-times"},
        // A replay's pixel positions belong to the window it was recorded in.
        {{"--replay", "r.txt", "--window", "1920x1080"}, "--window"},
        {{"--fullscreen", "--replay", "r.txt"}, "--fullscreen"},
        {{"--headless", "--window", "1280x720"}, "--window"},
        {{"--fullscreen", "--headless"}, "--fullscreen"},
        {{"--verify"}, "--verify"},
        {{"--watch"}, "--watch"},
        {{"--daily", "--mode", "cube"}, "--daily"},
    };
    for (const Bad& b : cases) {
        const auto r = app::ParseCommandLine(b.args);
        EXPECT_FALSE(r.options) << b.named;
        // A substring search, so the wording may change as long as the argument stays in it. For
        // an unknown mode the value itself, "tetris", must appear, not just "--mode".
        EXPECT_NE(r.error.find(b.named), std::string::npos) << r.error;
    }
}

TEST(CommandLine, EveryOptionIsRead) {
    const auto r = app::ParseCommandLine({"--data-dir",   "/tmp/d", "--assets",   "/tmp/a",
                                          "--mode",       "cubesz", "--headless", "--frames",
                                          "120",          "--seed", "7",          "--autoplay",
                                          "--replay",     "in.txt", "--record",   "out.txt",
                                          "--screenshot", "s.png",  "--summary",  "--frame-times",
                                          "ft.txt"});
    // Has to be an ASSERT: the next line dereferences the optional, which is undefined when
    // parsing failed.
    ASSERT_TRUE(r.options);
    const app::Options& o = *r.options;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_EQ(o.mode, "cubesz");
    // seedGiven is checked apart from the number, since the value of a seed alone cannot tell
    // whether one was passed.
    EXPECT_TRUE(o.headless && o.autoplay && o.summary && o.seedGiven);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.replayFile, "in.txt");
    EXPECT_EQ(o.recordFile, "out.txt");
    EXPECT_EQ(o.screenshotFile, "s.png");
    EXPECT_EQ(o.frameTimesFile, "ft.txt");
    EXPECT_EQ(o.windowWidth, 0);  // the default window
    EXPECT_FALSE(o.fullscreen);
}

TEST(CommandLine, AScriptedRunOpensTheWindowItAsksFor) {
    const auto r = app::ParseCommandLine({"--mode", "ball", "--autoplay", "--frames", "3600",
                                          "--window", "1920x1080", "--fullscreen"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->windowWidth, 1920);
    EXPECT_EQ(r.options->windowHeight, 1080);
    EXPECT_TRUE(r.options->fullscreen);
}

TEST(CommandLine, WindowSizesAtTheBoundsAreTaken) {
    // 320 and 8192 are themselves allowed, for width and height alike. Only 540x960 would expose
    // swapped sides, as the other two are square.
    for (const char* size : {"320x320", "8192x8192", "540x960"}) {
        const auto r = app::ParseCommandLine({"--window", size, "--autoplay"});
        ASSERT_TRUE(r.options) << size << ": " << r.error;
        // Rebuilding the text, 540 and 960 into "540x960", compares both sides with the input at
        // once.
        EXPECT_EQ(
            std::to_string(r.options->windowWidth) + "x" + std::to_string(r.options->windowHeight),
            size);
    }
}

TEST(CommandLine, TheDailyGameIsABallGameAndRecordingsAreNamed) {
    const auto daily = app::ParseCommandLine({"--daily", "--verify", "v.txt", "--watch", "w.txt"});
    ASSERT_TRUE(daily.options);
    EXPECT_TRUE(daily.options->daily);
    // No --mode was passed: --daily picks the mode by itself.
    EXPECT_EQ(daily.options->mode, "ball");
    EXPECT_EQ(daily.options->verifyFile, "v.txt");
    EXPECT_EQ(daily.options->watchFile, "w.txt");
}

struct RunKind {
    std::vector<std::string> args;
    bool pauses;  // while the window has no focus
    // Compared with IsPlayedByAPerson. It differs from pauses for a run with --record alone, which
    // still pauses but is not counted as a person's.
    bool keepsPlacement;
};

class RunKinds : public ::testing::TestWithParam<RunKind> {};

TEST_P(RunKinds, OnlyRunsAPersonPlaysPauseForFocusAndKeepTheirWindow) {
    const auto parsed = app::ParseCommandLine(GetParam().args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(app::PausesWithoutFocus(*parsed.options), GetParam().pauses);
    EXPECT_EQ(app::IsPlayedByAPerson(*parsed.options), GetParam().keepsPlacement);
}

// Adding --autoplay to --record turns the pause off as well, so the recording row holds only while
// nothing else drives the game.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunKinds,
    ::testing::Values(RunKind{{}, true, true}, RunKind{{"--mode", "classic"}, true, true},
                      RunKind{{"--record", "r.txt"}, true, false},
                      RunKind{{"--autoplay"}, false, false},
                      RunKind{{"--replay", "r.txt"}, false, false},
                      RunKind{{"--screenshot", "s.png"}, false, false},
                      RunKind{{"--screenshot", "s.png", "--frames", "30"}, false, false},
                      RunKind{{"--record", "r.txt", "--autoplay"}, false, false},
                      RunKind{{"--headless"}, false, false}));

}  // namespace
