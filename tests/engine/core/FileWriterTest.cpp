// The writer thread: the newest text wins, results come back only on the thread that delivers
// them, and everything handed over is on disk at a scene load, a closed window, a quit and a
// normal exit, with a disk slowed by the file layer's seam so that waiting is really needed.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopEndings.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::FileFaults;
using engine::FileWriter;
using engine::WriteResult;

// A file that doesn't exist yet reads as an empty string, since a stream that failed to open ends
// at once. The polling loops below rely on that when they ask for a file before the writer has
// made it.
std::string Get(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class FileWriterTest : public ::testing::Test {
protected:
    // The faults are set through static calls and belong to no single test, so they're cleared
    // here. GoogleTest runs this even when an ASSERT has ended the test early.
    void TearDown() override { FileFaults::Clear(); }
    testsupport::TempDir dir{"writer"};
    testsupport::LogCapture log;
};

TEST_F(FileWriterTest, ABurstOfSavesCostsAtMostOneWriteMoreThanTheOneUnderWay) {
    // The slowed flush keeps the first write busy while the loop queues the rest. If the thread
    // picks up "save 1", the other 49 collapse into "save 50" and two results come back, with
    // serials 1 and 50. If it picks up nothing before the loop ends, there is one.
    FileFaults::SetFlushDelay(30ms);
    FileWriter writer;
    const fs::path file = dir / "archive.json";
    std::vector<WriteResult> done;
    for (int i = 1; i <= 50; ++i)
        writer.Write(file, "save " + std::to_string(i),
                     [&](const WriteResult& r) { done.push_back(r); });
    // Flush waits for the disk and then runs the callbacks on this thread, so `done` needs no lock
    // and is complete on the next line.
    writer.Flush();
    EXPECT_EQ(Get(file), "save 50");
    ASSERT_GE(done.size(), 1u);
    EXPECT_LE(done.size(), 2u);
    EXPECT_TRUE(done.back().ok);
    EXPECT_EQ(done.back().serial, 50u);
}

TEST_F(FileWriterTest, ASaveWithinTheGapWaitsForItButAFlushDoesNot) {
    // Ten seconds is far more than the 100 ms sleep below, so "second" can't land by itself in
    // that time. The flush must then return within half the gap, five seconds, which it couldn't
    // do by sitting the gap out.
    const std::chrono::milliseconds gap = 10s;
    FileWriter writer(gap);
    const fs::path file = dir / "archive.json";
    // After a quiet while the first save goes straight to the disk.
    writer.Write(file, "first");
    // Polls for up to 500 times 10 ms. A Flush here would force the write out and so hide whether
    // the first save really goes without waiting.
    for (int i = 0; i < 500 && Get(file) != "first"; ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(Get(file), "first");

    writer.Write(file, "second");
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Get(file), "first");

    const auto start = std::chrono::steady_clock::now();
    writer.Flush();
    EXPECT_EQ(Get(file), "second");
    EXPECT_LT(std::chrono::steady_clock::now() - start, gap / 2);
}

TEST_F(FileWriterTest, ResultsWaitForTheMainThreadAndFailuresCarryTheirReason) {
    FileWriter writer;
    const fs::path good = dir / "good.json";
    const fs::path full = dir / "full.json";
    FileFaults::FailWrites(full, ENOSPC);
    std::vector<WriteResult> done;
    std::vector<std::thread::id> threads;
    auto record = [&](const WriteResult& r) {
        done.push_back(r);
        threads.push_back(std::this_thread::get_id());
    };
    // The failing file is handed over first, so its result is expected at done[0] and the good one
    // at done[1]: one failure doesn't stop the writes queued behind it.
    writer.Write(full, "lost", record);
    writer.Write(good, "kept", record);
    // The good file lands on its own, but nothing is reported until the main thread asks.
    for (int i = 0; i < 500 && Get(good) != "kept"; ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(Get(good), "kept");
    EXPECT_TRUE(done.empty());
    // The log line for the failure is held back like the callbacks and appears with the Flush
    // below.
    EXPECT_TRUE(log.Lines().empty());

    writer.Flush();
    ASSERT_EQ(done.size(), 2u);
    EXPECT_FALSE(done[0].ok);
    EXPECT_EQ(done[0].error.reason, "No space left on device");
    EXPECT_TRUE(done[1].ok);
    for (const auto& id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Files: cannot write " + full.string() +
                                                    ": No space left on device"});
    EXPECT_FALSE(fs::exists(full));
}

TEST_F(FileWriterTest, DestroyingTheWriterFinishesEveryFileStillWaiting) {
    FileFaults::SetFlushDelay(20ms);
    {
        // The inner scope ends the writer's life with no Flush, so the destructor alone has to
        // finish the work. Whether "A1" was written or skipped, "A2" must be what remains in its
        // file.
        FileWriter writer;
        writer.Write(dir / "a", "A1");
        writer.Write(dir / "b", "B");
        writer.Write(dir / "a", "A2");
    }
    EXPECT_EQ(Get(dir / "a"), "A2");
    EXPECT_EQ(Get(dir / "b"), "B");
}

using testsupport::LoopEnding;

class SettingsOnDisk : public ::testing::TestWithParam<LoopEnding> {
protected:
    void TearDown() override { FileFaults::Clear(); }
};

TEST_P(SettingsOnDisk, AreCompleteWhenTheFrameLoopStops) {
    const testsupport::TempDir dir("ending");
    FileFaults::SetFlushDelay(30ms);
    // Declared before the engine because the backend keeps its address, so it has to outlive both.
    bool closed = false;
    engine::EngineConfig cfg;
    cfg.dataPath = dir;
    cfg.backend = std::make_unique<testsupport::ClosableBackend>(&closed);
    auto engine = std::make_unique<engine::Engine>(std::move(cfg));
    testsupport::RegisterEmptyScene(*engine);
    engine->Run(2);
    // With the 30 ms flush delay, "v1" may still be on its way to the disk when "v2" arrives.
    // Nothing here calls Flush: the way the loop ends has to do the waiting.
    engine::Settings::SetString("SplashKey", "v1");
    engine::Settings::SetString("SplashKey", "v2");
    testsupport::EndLoop(engine, GetParam(), closed);
    EXPECT_EQ(Get(dir / "settings.json"), "{\"SplashKey\":\"v2\"}\n");
}

INSTANTIATE_TEST_SUITE_P(Endings, SettingsOnDisk, testsupport::AllLoopEndings(),
                         testsupport::LoopEndingName);

TEST_F(FileWriterTest, SettingsThatCannotBeReadAreNeverWrittenOver) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the engine starts. The read fault must also be in place by then, since the engine meets the
    // unreadable file inside the scope below.
    std::ofstream(dir / "settings.json") << R"({"SplashKey":"theirs"})";
    FileFaults::FailReads(dir / "settings.json", EIO);
    {
        engine::EngineConfig cfg;
        cfg.dataPath = dir;
        engine::Engine engine(std::move(cfg));
        EXPECT_FALSE(engine::Settings::SetString("SplashKey", "mine"));
        EXPECT_EQ(engine::Settings::GetString("SplashKey"), "mine");  // kept in memory
    }
    // Checked after the engine is gone, so a write made during its shutdown would show up here
    // too.
    EXPECT_EQ(Get(dir / "settings.json"), R"({"SplashKey":"theirs"})");
    EXPECT_TRUE(log.Contains("Settings: the settings file cannot be read"));
    EXPECT_TRUE(log.Contains("Input/output error"));
}

TEST_F(FileWriterTest, AFailedSettingsWriteIsLoggedAndReportedByTheNextChange) {
    engine::EngineConfig cfg;
    cfg.dataPath = dir;
    engine::Engine engine(std::move(cfg));
    FileFaults::FailWrites(dir / "settings.json", EROFS);
    engine::Settings::SetString("SplashKey", "a");
    engine.Writer().Flush();
    EXPECT_TRUE(log.Contains("Files: cannot write " + (dir / "settings.json").string() +
                             ": Read-only file system"));
    // The return value tells of the earlier write of "a", which the Flush above let fail; the
    // write of "b" itself hasn't been waited for yet.
    EXPECT_FALSE(engine::Settings::SetString("SplashKey", "b"));
    FileFaults::Clear();
    engine.Writer().Flush();
    engine::Settings::SetString("SplashKey", "c");
    engine.Writer().Flush();
    // By now the writes flushed since the fault was cleared have gone through, so a change reports
    // success again. The result of "c" isn't checked, just that of "d".
    EXPECT_TRUE(engine::Settings::SetString("SplashKey", "d"));
}

}  // namespace
