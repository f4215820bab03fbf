// Recordings of runs whose frames are as long as a display makes them: the lengths and the
// window's size go into the recording, and its replay headless steps exactly as the run did.
// And the "# key value" header lines that make a recording self-describing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/InputScript.h"
#include "engine/core/RecordingHeader.h"
#include "engine/core/Time.h"
#include "tests/support/TempDir.h"

namespace {

// A window stand-in: its clock moves by uneven frames and it is resized once.
class UnevenBackend final : public engine::Backend {
public:
    const char* Name() const override { return "uneven"; }
    void PollEvents(std::vector<engine::InputEvent>& events) override {
        ++m_polls;
        if (m_polls == 3) {
            engine::InputEvent e;
            e.type = engine::InputEvent::Type::PointerDown;
            e.position = {10.0f, 20.0f};
            events.push_back(e);
        }
        if (m_polls == 5) m_width = 720;
    }
    bool CloseRequested() const override { return false; }
    int Width() const override { return m_width; }
    int Height() const override { return 960; }
    bool FixedTimestep() const override { return false; }
    // Frames of 7, 16.6..., 33.3 and 7 ms again, over and over.
    double Seconds() override {
        static constexpr double kSteps[] = {0.007, 1.0 / 60.0, 1.0 / 30.0};
        m_now += kSteps[m_reads++ % 3];
        return m_now;
    }
    void Vibrate() override {}
    bool IsHeadless() const override { return false; }

private:
    double m_now = 0.0;
    int m_reads = 0;
    int m_polls = 0;
    int m_width = 540;
};

struct Trace {
    std::vector<float> deltas;
    std::vector<double> gameTimes;
    std::vector<int> widths;
};

Trace RunFrames(engine::EngineConfig cfg, int frames) {
    engine::Engine engine(std::move(cfg));
    Trace trace;
    for (int i = 0; i < frames; ++i) {
        engine.Frame();
        trace.deltas.push_back(engine::Time::DeltaTime());
        trace.gameTimes.push_back(engine::Time::GameTimeExact());
        trace.widths.push_back(engine::Screen::Width());
    }
    engine.FinishRecording();
    return trace;
}

TEST(FrameLengthRecording, AReplayHeadlessStepsAsTheWindowedRunDid) {
    const testsupport::TempDir dir("frame-lengths");
    const auto file = dir / "run.txt";
    engine::EngineConfig recording;
    recording.dataPath = dir / "data";
    recording.backend = std::make_unique<UnevenBackend>();
    recording.recordPath = file;
    const Trace played = RunFrames(std::move(recording), 12);

    auto text = engine::ReadWholeFile(file);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("2 down 10 20"), std::string::npos) << *text;
    EXPECT_NE(text->find(" size 720 960"), std::string::npos) << *text;
    auto script = engine::InputScript::Parse(*text);
    ASSERT_TRUE(script);
    engine::EngineConfig replay;
    replay.dataPath = dir / "data";
    replay.replay = std::move(*script);
    const Trace replayed = RunFrames(std::move(replay), 12);
    EXPECT_EQ(replayed.deltas, played.deltas);
    EXPECT_EQ(replayed.gameTimes, played.gameTimes);
    EXPECT_EQ(replayed.widths, played.widths);
    // The frames were uneven: a replay at 1/60 s a frame would not pass.
    EXPECT_NE(played.deltas, std::vector<float>(12, static_cast<float>(1.0 / 60.0)));
}

TEST(FrameLengthRecording, LinesAndTheirLimits) {
    auto script = engine::InputScript::Parse("0 dt 20000\n5 dt 10000\n3 size 800 600\n");
    ASSERT_TRUE(script);
    EXPECT_DOUBLE_EQ(*script->DeltaAt(0), 0.02);
    EXPECT_DOUBLE_EQ(*script->DeltaAt(4), 0.02);
    EXPECT_DOUBLE_EQ(*script->DeltaAt(9), 0.01);
    EXPECT_FALSE(script->SizeAt(2));
    EXPECT_EQ(*script->SizeAt(7), (std::pair<int, int>{800, 600}));
    EXPECT_FALSE(engine::InputScript::Parse("1 down 0 0\n")->DeltaAt(0));
    for (const char* bad : {"1 dt", "1 dt -5", "1 dt 1000001", "1 dt 1.5", "1 dt 5 6", "1 size 0 5",
                            "1 size 5", "1 size 5 100001"})
        EXPECT_FALSE(engine::InputScript::Parse(bad)) << bad;
}

TEST(RecordingHeaderTest, ReadsKeyLinesAndRefusesAmbiguity) {
    auto header = engine::RecordingHeader::Parse(
        "# doubledrop input recording: frame event x y\n# mode cube\r\n3 down 1 2\n"
        "# score 12 and more\n#nokey\n# Capital x\n");
    ASSERT_TRUE(header);
    // The recorder's first line reads as a key of its own, which no reader asks for.
    EXPECT_EQ(header->Values().size(), 3u);
    EXPECT_EQ(*header->Find("mode"), "cube");
    EXPECT_EQ(*header->Find("score"), "12 and more");
    std::string error;
    EXPECT_FALSE(engine::RecordingHeader::Parse("# score 1\n# score 2\n", &error));
    EXPECT_NE(error.find("twice"), std::string::npos);
    std::string many;
    for (std::size_t i = 0; i <= engine::RecordingHeader::kMaxKeys; ++i)
        many += "# k" + std::to_string(i) + " v\n";
    EXPECT_FALSE(engine::RecordingHeader::Parse(many));
    EXPECT_EQ(engine::RecordingHeader::FormatLine("seed", "7"), "# seed 7");
    EXPECT_EQ(engine::RecordingHeader::FormatLine("seed", "7\n3 down 0 0"), "");
    EXPECT_EQ(engine::RecordingHeader::FormatLine("Seed", "7"), "");
}

}  // namespace
