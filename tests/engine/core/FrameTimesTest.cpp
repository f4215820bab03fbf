// The frame times a run writes: one line a frame, numbered, its end monotone, a work time that
// leaves out the wait for the next frame, and bounded memory on a long run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FrameTimes.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

struct Line {
    unsigned long long frame = 0;
    double end = 0.0, work = 0.0;
    // Text rather than a number, because a frame with no present before it has "-" here. The tests
    // pass it to std::stod only where an earlier present is known to exist.
    std::string interval;
};

// The header, then the frame lines, each checked to have exactly four fields.
std::vector<Line> Parse(const std::string& text, std::string* header = nullptr) {
    std::istringstream in(text);
    std::string row;
    std::vector<Line> lines;
    // EXPECT and not ASSERT throughout this function: GoogleTest's fatal checks return without a
    // value, which a function returning a vector cannot do.
    EXPECT_TRUE(std::getline(in, row));
    // Searching backwards from position 0 can match only at the start of the row, so the header
    // may go on after these names, as it does with the note on dropped frames.
    EXPECT_EQ(row.rfind("# frame end_ms work_ms interval_ms", 0), 0u) << row;
    if (header) *header = row;
    while (std::getline(in, row)) {
        std::istringstream fields(row);
        Line l;
        std::string extra;
        EXPECT_TRUE(fields >> l.frame >> l.end >> l.work >> l.interval) << row;
        EXPECT_FALSE(fields >> extra) << row;
        lines.push_back(l);
    }
    return lines;
}

TEST(FrameTimes, OneLineAFrameWithItsWorkAndTheIntervalBetweenPresents) {
    engine::FrameTimes times;
    // Frames of 4 ms work each, presented 16 ms apart: the 12 ms between are the wait.
    for (int i = 0; i < 3; ++i)
        times.Add(0.100 + 0.016 * i, 0.104 + 0.016 * i);
    const auto lines = Parse(times.Text());
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].frame, i);
        EXPECT_NEAR(lines[i].work, 4.0, 1e-3);
        // The end counts from the clock's zero and not from the first frame: frame 1 ends at 0.104
        // + 0.016 s, so its line says 120 ms.
        EXPECT_NEAR(lines[i].end, 104.0 + 16.0 * static_cast<double>(i), 1e-3);
    }
    EXPECT_EQ(lines[0].interval, "-") << "the first frame has no present before it";
    EXPECT_NEAR(std::stod(lines[1].interval), 16.0, 1e-3);
    EXPECT_NEAR(std::stod(lines[2].interval), 16.0, 1e-3);
}

TEST(FrameTimes, ALongRunKeepsTheLatestFramesAndSaysHowManyWentBefore) {
    // Room for three frames: of the five added below, 0 and 1 are dropped and 2, 3 and 4 are kept.
    engine::FrameTimes times(3);
    // Frame i starts at 10 * i ms and works 2 * (i + 1) ms, so the work time tells the frames
    // apart: the kept ones work 6, 8 and 10 ms. Frame 1 ends at 14 ms and frame 2 at 26, which
    // makes the interval of 12 checked last.
    for (int i = 0; i < 5; ++i)
        times.Add(0.010 * i, 0.010 * i + 0.002 * (i + 1));
    EXPECT_EQ(times.Total(), 5u);
    EXPECT_EQ(times.Kept(), 3u);
    std::string header;
    const auto lines = Parse(times.Text(), &header);
    EXPECT_NE(header.find("the first 2 frames were dropped"), std::string::npos) << header;
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].frame, i + 2) << "numbered as they were run";
        EXPECT_NEAR(lines[i].work, 2.0 * static_cast<double>(i + 3), 1e-3);
    }
    // The oldest kept frame still knows the present before it, dropped as that frame is.
    EXPECT_NEAR(std::stod(lines[0].interval), 12.0, 1e-3);
}

TEST(FrameTimes, TheFileIsWrittenWholeOrTheWriteSaysWhy) {
    testsupport::TempDir dir("frametimes");
    engine::FrameTimes times;
    times.Add(0.0, 0.001);
    const auto file = dir.Path() / "ft.txt";
    // The unnamed stream closes at the end of this statement, so the old text is in the file
    // before Write replaces it.
    std::ofstream(file) << "an older run's times\n";
    std::string error;
    ASSERT_TRUE(times.Write(file, &error)) << error;
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Comparing the whole contents also shows that nothing of the older text is left around the
    // new.
    EXPECT_EQ(text, times.Text());
    EXPECT_FALSE(times.Write(dir.Path() / "no-such-folder" / "ft.txt", &error));
    EXPECT_FALSE(error.empty());
}

class EngineFrameTimesTest : public testsupport::EngineTest {
protected:
    void Configure(engine::EngineConfig& config) override { config.frameTimesPath = file; }
    testsupport::TempDir dir{"frametimes"};
    // Has to stay below dir: members are initialised in the order they are declared, and this path
    // is built from it.
    std::filesystem::path file = dir.Path() / "ft.txt";
};

TEST_F(EngineFrameTimesTest, NFramesRunAreNLinesInTheOrderTheyRan) {
    // Two batches, to show that the numbering runs on: the first gives frames 0 to 6, the second 7
    // to 11.
    RunFrames(7);
    RunFrames(5);
    std::string error;
    ASSERT_TRUE(Engine().FinishFrameTimes(&error)) << error;
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto lines = Parse(text);
    ASSERT_EQ(lines.size(), 12u);
    // Starts at 1 because each line is compared with the one before it, and because std::stod
    // would throw on the "-" of frame 0.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].frame, i);
        EXPECT_GE(lines[i].end, lines[i - 1].end) << "frame " << i;
        EXPECT_GE(lines[i].work, 0.0);
        // The added 0.001 ms leaves room for rounding in the printed times.
        EXPECT_LE(lines[i].work, std::stod(lines[i].interval) + 1e-3)
            << "a frame's work fits in the time since the last present";
    }
}

}  // namespace
