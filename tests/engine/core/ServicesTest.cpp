/*
 * Checks the engine's small services: loading resources, keeping settings, reading and writing
 * input scripts, random numbers and the input state of a frame. The tests on the EngineTest
 * fixture use its engine, data folder and log, while those for the script parser, the random
 * numbers and the recorder do without it. The services are reached through static calls and keep
 * state between them, so order matters: roots are set before a load, a seed before the draws, and
 * injected events show once a frame has run. Calling StartEngine again stands for the next start
 * on the same data folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/InputRecorder.h"
#include "engine/core/InputScript.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::EngineTest;

TEST_F(EngineTest, ResourcePathsThatLeaveTheAssetsAreRefused) {
    auto root = DataDir() / "assets";
    std::filesystem::create_directories(root / "Config");
    std::ofstream(root / "Config" / "T.json") << "[1]";
    // A real file just outside the root, so that a refusal cannot be taken for a file that is
    // merely missing.
    std::ofstream(DataDir() / "secret.json") << "no";
    engine::Resources::SetRoots({root});
    // Names are given without the extension: "Config/T" finds Config/T.json.
    EXPECT_EQ(engine::Resources::LoadText("Config/T"), "[1]");
    // Refused for how they are written and not for want of a file: both paths with ".." after the
    // root lead to secret.json, and "Config//T" and "./Config/T" lead to the very T.json that was
    // just loaded.
    for (const char* bad : {"../secret", "/etc/passwd", "Config/../../secret", "Config//T",
                            "./Config/T", "Config\\T", ""}) {
        // Cleared for each path, so that the message found below is not left over from the one
        // before.
        log.Clear();
        EXPECT_FALSE(engine::Resources::LoadText(bad)) << bad;
        EXPECT_TRUE(log.Contains("Resources: refused")) << bad;
    }
    // A link inside the folder that leads out of it is refused too.
    std::filesystem::create_symlink(DataDir() / "secret.json", root / "Config" / "Link.json");
    EXPECT_FALSE(engine::Resources::LoadText("Config/Link"));
    EXPECT_FALSE(engine::Resources::LoadText("Config/Missing"));
}

TEST_F(EngineTest, SettingsPersistAcrossStarts) {
    EXPECT_TRUE(engine::Settings::SetString("SplashKey", "v1"));
    engine::Settings::SetInt("Count", 7);
    // A second start, so the values read next have to come back from what was saved.
    StartEngine();
    EXPECT_EQ(engine::Settings::GetString("SplashKey"), "v1");
    EXPECT_EQ(engine::Settings::GetInt("Count"), 7);
    EXPECT_EQ(engine::Settings::GetInt("Missing", 3), 3);
}

TEST_F(EngineTest, UnreadableSettingsStartEmpty) {
    // The fixture's engine is already up at this point; it is the start below that meets the
    // broken file.
    std::ofstream(DataDir() / "settings.json") << "{broken";
    StartEngine();
    EXPECT_FALSE(engine::Settings::HasKey("SplashKey"));
    EXPECT_TRUE(log.Contains("Settings: unreadable"));
}

TEST(InputScriptTest, ParsesEventsAndRejectsBadLines) {
    auto script = engine::InputScript::Parse(
        "# a drag\n3 down 10 20\n4 move 30.5 20\n5 up 30 20\n"
        "6 key escape  # back\n\n");
    ASSERT_TRUE(script);
    ASSERT_EQ(script->EventsAt(4).size(), 1u);
    // 30.5 has an exact binary form, so comparing with plain equality is sound here.
    EXPECT_EQ(script->EventsAt(4)[0].position.x, 30.5f);
    EXPECT_EQ(script->EventsAt(6)[0].key, engine::KeyCode::Escape);
    EXPECT_TRUE(script->EventsAt(7).empty());
    // Each text has one fault: a bad frame number, an unknown event or key, too few or too many
    // values, or a position that is not finite or is far too large. Common text-to-number
    // conversions accept "nan", "-inf" and "infinity", so the parser has to turn them down itself.
    for (const char* bad :
         {"x down 1 2", "1 hop 1 2", "1 down 1", "1 key banana", "1 up 1 2 3", "-1 down 1 2",
          "1 down nan 2", "1 move 3 -inf", "1 up infinity 0", "1 down 1e30 2"}) {
        std::string error;
        EXPECT_FALSE(engine::InputScript::Parse(bad, &error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
    // Whole coordinates are written without decimals, in the same form that Parse reads.
    EXPECT_EQ(engine::InputScript::FormatLine(3, {engine::InputEvent::Type::PointerDown, {10, 20}}),
              "3 down 10 20");
}

TEST(RandomTest, SameSeedSameSequenceAndRangeExcludesMax) {
    engine::Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 100; ++i)
        a.push_back(engine::Random::Range(1, 3));
    engine::Random::InitState(42);
    // The draws must be the same calls in the same number as before, since each one moves the
    // shared generator on.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(engine::Random::Range(1, 3), a[static_cast<size_t>(i)]);
    EXPECT_NE(std::find(a.begin(), a.end(), 1), a.end());
    EXPECT_NE(std::find(a.begin(), a.end(), 2), a.end());
    EXPECT_EQ(std::find(a.begin(), a.end(), 3), a.end());
    // An empty range gives back its lower end.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

TEST_F(EngineTest, InjectedInputBecomesTheNextFramesState) {
    using T = engine::InputEvent::Type;
    // Inject only queues the event; the state the getters read changes when the next frame runs.
    engine::Input::Inject({T::PointerDown, {100, 200}});
    RunFrames(1);
    EXPECT_TRUE(engine::Input::GetMouseButtonDown());
    EXPECT_TRUE(engine::Input::GetMouseButton());
    RunFrames(1);
    // The press is reported for one frame only, while the button counts as held until a PointerUp
    // arrives.
    EXPECT_FALSE(engine::Input::GetMouseButtonDown());
    EXPECT_TRUE(engine::Input::GetMouseButton());
    engine::Input::Inject({T::PointerUp, {110, 200}});
    engine::Input::Inject({T::Key, {}, 0, engine::KeyCode::Escape});
    RunFrames(1);
    EXPECT_TRUE(engine::Input::GetMouseButtonUp());
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_EQ(engine::Input::MousePosition().x, 110.0f);
    // A touch drives the primary pointer; with multi-touch off a second finger is ignored.
    engine::Input::SetMultiTouchEnabled(false);
    // The last value tells the fingers apart: 1 touches first, 2 second. Both go down before the
    // same frame, and only the first is counted.
    engine::Input::Inject({T::TouchDown, {5, 6}, 1});
    engine::Input::Inject({T::TouchDown, {50, 60}, 2});
    RunFrames(1);
    EXPECT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_TRUE(engine::Input::GetMouseButtonDown());
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
}

}  // namespace

namespace {

TEST(InputRecorderTest, AFullDeviceFailsTheRecordingWithItsReason) {
    // On Linux this device can be opened for writing, but each write to it fails as if the disk
    // were full. The failure may show only when buffered output is written, so the test asks Close
    // for the verdict.
    engine::InputRecorder recorder("/dev/full");
    recorder.WriteLine("3 down 10 20");
    EXPECT_FALSE(recorder.Close());
    EXPECT_NE(recorder.Error().find("No space left on device"), std::string::npos)
        << recorder.Error();
}

TEST(InputRecorderTest, AnOldRecordingIsReplacedWholeOnlyWhenTheNewOneCloses) {
    const testsupport::TempDir dir("record");
    std::ofstream(dir / "real.txt") << "old\n";
    // The target is relative and so resolves from the link's own folder, to real.txt beside it.
    std::filesystem::create_symlink("real.txt", dir / "input.txt");
    engine::InputRecorder recorder(dir / "input.txt");
    ASSERT_TRUE(recorder.Ok());
    recorder.WriteLine("3 down 10 20");
    // Even lines that have been flushed must not show in the old file before Close.
    recorder.Flush();
    EXPECT_EQ(engine::ReadWholeFile(dir / "real.txt"), "old\n") << "a killed run keeps it";
    ASSERT_TRUE(recorder.Close());
    // The new contents went to the file the link points at; the link itself was not replaced by a
    // plain file.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "input.txt"));
    EXPECT_EQ(engine::ReadWholeFile(dir / "real.txt"),
              "# doubledrop input recording: frame event x y\n3 down 10 20\n");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++files;
    // The two are real.txt and the link to it.
    EXPECT_EQ(files, 2u) << "no temporary file is left";
}

}  // namespace
