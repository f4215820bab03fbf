// The splash scene through the engine, headless at 1/60 s a frame: its fade timeline, its one
// launch-parameter request against a real server on 127.0.0.1, and the main scene loading on
// time whatever the network does.
#include "game/ui/Splash.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "app/GameSetup.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/CubeManager.h"
#include "game/classic/ClassicCubeManager.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestHttpServer.h"

namespace {

using testsupport::HttpReply;
using testsupport::TestHttpServer;

// Plays the splash scene on a stepped clock and checks what the player would see, which scene is
// active, what was logged and what ended up in the settings. Boot prepares the settings and loads
// the scene, the first frame starts the splash, and RunTo then moves game time forward to the
// moment under test. Network replies travel in real time instead, so those tests wait with
// RunUntil or on the server's own counters. The log listener gathers warnings and errors from
// SetUp until TearDown, across engine restarts within a test.
constexpr float kFrame = 1.0f / 60.0f;
// The setting that receives the reply's paramValue; Boot fills it with "old", so a test can tell
// an untouched value from a stored one.
const char* const kKey = game::Splash::kParamSetting;

class SplashTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_problems = engine::Log::AddListener(
            [this](const std::string& m, const std::string&, engine::LogType type) {
                // Info messages are left out, so an empty list means that neither a warning nor an
                // error was logged.
                if (type != engine::LogType::Info) problems.push_back(m);
            });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it is removed before the fixture goes
        // away; messages logged by the base class's teardown are not collected.
        engine::Log::RemoveListener(m_problems);
        EngineTest::TearDown();
    }

    // A plain start: the game installed on fresh data singletons, the splash loaded; the
    // splash starts (and sends its request) in the first frame.
    void Boot(const std::string& endpoint = {}) {
        game::StaticData::ResetForTests();
        game::GameData::ResetForTests();
        game::CubeManager::ResetForTests();
        game::ClassicCubeManager::ResetForTests();
        // Settings are written before the first frame, because that is when the splash sends its
        // request.
        engine::Settings::SetString(kKey, "old");
        if (!endpoint.empty())
            engine::Settings::SetString(game::Splash::kEndpointSetting, endpoint);
        app::InstallGame(Engine());
        ASSERT_TRUE(Engine().LoadSceneNow("Splash"));
        ASSERT_NE(Splash(), nullptr);
    }

    game::Splash* Splash() { return engine::FindObjectOfType<game::Splash>(); }
    const std::string& Scene() { return Engine().ActiveSceneName(); }

    // Runs frames until the game clock reads `seconds` (frame 0 is at 0 s).
    void RunTo(float seconds) {
        // The half frame of slack absorbs rounding in the summed frame times. For 0.5 s, frame 29
        // reads 0.483 + 0.008, still short, so one more runs; frame 30 reads 0.5 and the loop
        // stops. The FrameCount test makes RunTo(0) run the first frame, and a time already passed
        // runs nothing.
        while (engine::Time::FrameCount() == 0 ||
               engine::Time::GameTime() + kFrame * 0.5f < seconds)
            RunFrames(1);
    }
    // Runs frames, giving the network real time between them, until `done` holds; false after
    // ten seconds of waiting.
    bool RunUntil(const std::function<bool()>& done) {
        // The condition is tested after each frame, so at least one frame runs even if it already
        // holds.
        for (int i = 0; i < 5000; ++i) {
            RunFrames(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Holds the splash's clock while the reply travels, so a slow machine cannot let the main
    // scene replace the splash first; then lets the timeline run on to the main scene.
    bool ReplyHandledDuringSplash(const std::function<bool()>& handled) {
        // This frame runs at normal speed to let the splash start and send its request before the
        // clock is held.
        RunFrames(1);
        engine::Time::SetTimeScale(0.0f);
        const bool ok = RunUntil(handled);
        // Restored whether or not the wait succeeded, so that later calls to RunTo can advance.
        engine::Time::SetTimeScale(1.0f);
        // The scene is checked too: a reply handled after the main scene took over does not count.
        return ok && Scene() == "Splash";
    }
    bool Logged(const std::string& text) const {
        for (const auto& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> problems;  // warnings and errors

private:
    int m_problems = 0;
};

TEST_F(SplashTest, FadesInFromHalfASecondAndLoadsMainOneSecondAfterTheFade) {
    struct Case {
        float time;
        float fadeEnd;
        float mainAt;
    };
    // The fade starts at 0.5 s and lasts `time`, and the main scene follows 1 s later: for 2 s
    // that is 0.5 + 2 = 2.5 and 2.5 + 1 = 3.5.
    for (const Case c : {Case{2.0f, 2.5f, 3.5f}, Case{1.0f, 1.5f, 2.5f}, Case{3.0f, 3.5f, 4.5f}}) {
        SCOPED_TRACE(c.time);
        StartEngine();
        Boot();
        // Set before the first frame, since the splash starts there.
        Splash()->time = c.time;
        // These references are taken while the splash exists; once its scene is gone they test as
        // false, which the end of the loop relies on.
        engine::Ref<engine::ui::Image> image = Splash()->image;
        engine::Ref<engine::ui::Text> text = Splash()->text;

        RunTo(0.0f);
        EXPECT_EQ(image->GetColor(), (engine::Color{1, 1, 1, 0}));
        EXPECT_EQ(text->GetColor(), (engine::Color{0, 0, 0, 0}));
        // Checks sit two frames to either side of a change, so a frame of difference in the
        // timeline does not fail them.
        RunTo(0.5f - 2 * kFrame);
        EXPECT_EQ(image->GetColor().a, 0.0f);
        // Halfway through the fade, at 1.5 s for a fade of 2 s. The bounds show that the alpha is
        // moving without fixing the shape of its curve.
        RunTo(0.5f + c.time * 0.5f);
        EXPECT_GT(image->GetColor().a, 0.2f);
        EXPECT_LT(image->GetColor().a, 1.0f);
        EXPECT_FLOAT_EQ(text->GetColor().a, image->GetColor().a);
        RunTo(c.fadeEnd + 2 * kFrame);
        EXPECT_EQ(image->GetColor(), (engine::Color{1, 1, 1, 1}));
        EXPECT_EQ(text->GetColor(), (engine::Color{0, 0, 0, 1}));
        RunTo(c.mainAt - 2 * kFrame);
        EXPECT_EQ(Scene(), "Splash");
        RunTo(c.mainAt + 2 * kFrame);
        EXPECT_EQ(Scene(), "Main");
        EXPECT_FALSE(image);  // the splash is gone with its scene
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

// On any window the picture is seen whole, at its own shape, as large as the window allows; the
// caption says what the home screen after it says.
TEST_F(SplashTest, ThePictureIsWholeOnEveryWindowAndTheCaptionIsTheHomeScreens) {
    struct Window {
        int w;
        int h;
    };
    // A wide, a matching and a square window. At 720:1280 the picture should measure 405 x 720,
    // 540 x 960 and 270 x 480, so height is the limit in each, and the second is filled both ways.
    for (const Window win : {Window{1280, 720}, Window{540, 960}, Window{480, 480}}) {
        SCOPED_TRACE(std::to_string(win.w) + "x" + std::to_string(win.h));
        StartEngine();
        // The size is set before Boot so that the splash is laid out for this window from its
        // first frame.
        dynamic_cast<engine::HeadlessBackend&>(Engine().GetBackend()).SetSize(win.w, win.h);
        Boot();
        RunTo(0.1f);
        const auto& rect =
            dynamic_cast<const engine::ui::RectTransform&>(Splash()->image->GetTransform());
        const auto corners = rect.WorldCorners();
        const float width = corners[2].x - corners[0].x;
        const float height = corners[2].y - corners[0].y;
        EXPECT_GE(corners[0].x, -0.5f);
        EXPECT_GE(corners[0].y, -0.5f);
        EXPECT_LE(corners[2].x, static_cast<float>(win.w) + 0.5f);
        EXPECT_LE(corners[2].y, static_cast<float>(win.h) + 0.5f);
        const bool fullHeight = std::abs(height - static_cast<float>(win.h)) < 1.0f;
        const bool fullWidth = std::abs(width - static_cast<float>(win.w)) < 1.0f;
        EXPECT_TRUE(fullHeight || fullWidth) << width << " x " << height;
        EXPECT_NEAR(width / height, 720.0f / 1280.0f, 0.01f) << "not stretched";

        // Copied as a string, because the text object goes with the splash scene.
        const std::string caption = Splash()->text->GetText();
        RunTo(3.6f);
        ASSERT_EQ(Scene(), "Main");
        std::string tagline;
        for (const engine::ui::Text* t : Engine().GetWorld().FindObjectsOfType<engine::ui::Text>())
            if (t->GetGameObject().name == "Tagline") tagline = t->GetText();
        // Without this check a missing Tagline node and an empty caption would compare as equal.
        EXPECT_FALSE(tagline.empty());
        EXPECT_EQ(caption, tagline);
    }
}

TEST_F(SplashTest, WithoutTheCaptionItsNodeGoesWhenTheFadesStart) {
    Boot();
    // Changed before the first frame, yet the node stays active until 0.5 s, when the fades start.
    // Hiding it leaves the timeline alone: the main scene still comes at 3.5 s.
    Splash()->isShowText = false;
    engine::Ref<engine::ui::Text> text = Splash()->text;
    RunTo(0.5f - 2 * kFrame);
    EXPECT_TRUE(text->GetGameObject().ActiveSelf());
    RunTo(0.5f + 2 * kFrame);
    EXPECT_FALSE(text->GetGameObject().ActiveSelf());
    RunTo(3.5f - 2 * kFrame);
    EXPECT_EQ(Scene(), "Splash");
    RunTo(3.5f + 2 * kFrame);
    EXPECT_EQ(Scene(), "Main");
}

// A key, a controller button or a click skips the picture: the main scene comes the frame after.
TEST_F(SplashTest, AnyPressSkipsToTheMainScene) {
    struct Case {
        const char* name;
        engine::InputEvent press;
    };
    engine::InputEvent key;
    key.type = engine::InputEvent::Type::Key;
    key.key = engine::KeyCode::Escape;
    engine::InputEvent pad;
    pad.type = engine::InputEvent::Type::PadButtonDown;
    pad.button = engine::GamepadButton::A;
    engine::InputEvent click;
    click.type = engine::InputEvent::Type::PointerDown;
    click.position = {100.0f, 100.0f};
    for (const Case& c : {Case{"key", key}, Case{"pad", pad}, Case{"click", click}}) {
        SCOPED_TRACE(c.name);
        StartEngine();
        Boot();
        // One second is well before the normal change at 3.5 s, so only the press can explain the
        // main scene below.
        RunTo(1.0f);
        engine::Input::Inject(c.press);
        // The first frame takes in the press, the second has the main scene.
        RunFrames(2);
        EXPECT_EQ(Scene(), "Main");
        EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

TEST_F(SplashTest, WithoutAnEndpointNothingIsFetchedOrLogged) {
    Boot();
    RunTo(3.6f);
    EXPECT_EQ(Scene(), "Main");
    EXPECT_EQ(engine::Settings::GetString(kKey), "old");
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(SplashTest, AGoodReplyIsStoredAsSplashKey) {
    TestHttpServer server([](const std::string&) {
        return HttpReply::Json(
            R"({"id":"7","paramName":"launch","paramValue":"v-42","remark":"note"})");
    });
    Boot(server.Url("/splash/param"));
    ASSERT_TRUE(
        ReplyHandledDuringSplash([] { return engine::Settings::GetString(kKey) == "v-42"; }));
    // The first line of the request as the server received it, which shows both the method and the
    // path taken from the endpoint.
    EXPECT_EQ(server.Requests().at(0), "GET /splash/param HTTP/1.1");
    RunTo(3.6f);
    EXPECT_EQ(Scene(), "Main");
    EXPECT_TRUE(problems.empty()) << problems.front();

    StartEngine();  // the setting is on disk
    EXPECT_EQ(engine::Settings::GetString(kKey), "v-42");
}

TEST_F(SplashTest, FailedRequestsAndBadRepliesAreLoggedAndStoreNothing) {
    struct Case {
        const char* name;
        HttpReply reply;
        const char* logged;
    };
    // The 404 is logged with its status line. The others arrive as successful replies whose body
    // is not an object with a string paramValue, and share one message; the number 5 is refused,
    // not turned into text.
    const Case cases[] = {
        {"not found", HttpReply::Status(404, "Not Found"), "HTTP/1.1 404 Not Found"},
        {"an array", HttpReply::Json(R"([{"paramValue":"x"}])"), "获取链接参数出错"},
        {"a string", HttpReply::Json(R"("paramValue")"), "获取链接参数出错"},
        {"not json", HttpReply::Json("<html>gateway</html>"), "获取链接参数出错"},
        {"wrong kind", HttpReply::Json(R"({"paramValue":5})"), "获取链接参数出错"},
        {"no value", HttpReply::Json(R"({"id":"1","paramName":"a","remark":""})"),
         "获取链接参数出错"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartEngine();
        // The list outlives the engine. Clearing it after StartEngine also drops what the previous
        // engine logged while closing, so an old message cannot satisfy this case.
        problems.clear();
        TestHttpServer server([&](const std::string&) { return c.reply; });
        Boot(server.Url());
        ASSERT_TRUE(ReplyHandledDuringSplash([&] { return Logged(c.logged); }));
        EXPECT_EQ(engine::Settings::GetString(kKey), "old");
        RunTo(3.6f);
        EXPECT_EQ(Scene(), "Main");
    }
}

TEST_F(SplashTest, ARefusedConnectionLogsTheRequestsErrorText) {
    Boot("http://127.0.0.1:" + std::to_string(testsupport::RefusingPort()) + "/");
    ASSERT_TRUE(ReplyHandledDuringSplash([&] { return !problems.empty(); }));
    // The first letter is left out so that both "Connect" and "connect" match.
    EXPECT_NE(problems.front().find("onnect"), std::string::npos) << problems.front();
    EXPECT_EQ(engine::Settings::GetString(kKey), "old");
}

TEST_F(SplashTest, AnotherSchemeIsNotFetched) {
    // The server really listens on the port used below, so zero connections shows that the splash
    // did not even try, rather than that it tried and failed.
    TestHttpServer server(
        [](const std::string&) { return HttpReply::Json(R"({"paramValue":"x"})"); });
    Boot("ftp://127.0.0.1:" + std::to_string(server.Port()) + "/");
    RunTo(3.6f);
    EXPECT_EQ(Scene(), "Main");
    EXPECT_TRUE(Logged("only http and https"));
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_EQ(engine::Settings::GetString(kKey), "old");
}

// A handler that leaves the request open without a reply.
HttpReply Never(const std::string&) {
    return HttpReply::Never();
}

TEST_F(SplashTest, AServerThatNeverAnswersDoesNotDelayTheMainScene) {
    TestHttpServer server(Never);
    Boot(server.Url());
    RunFrames(1);
    // The wait takes real time only; no frames run, so the splash's clock stands still until the
    // request is known to be under way.
    ASSERT_TRUE(server.WaitForConnections(1));
    RunTo(3.5f + 2 * kFrame);
    EXPECT_EQ(Scene(), "Main");
    EXPECT_EQ(engine::Settings::GetString(kKey), "old");
    // Leaving the splash with its request unanswered logs no warning or error either.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(SplashTest, AReplyAfterTheMainSceneLoadedChangesNothing) {
    TestHttpServer server([](const std::string&) {
        HttpReply r = HttpReply::Json(R"({"paramValue":"late"})");
        // The server keeps this reply back until Release, which puts its arrival after the scene
        // change.
        r.hold = true;
        return r;
    });
    Boot(server.Url());
    RunFrames(1);
    ASSERT_TRUE(server.WaitForRequests(1));
    RunTo(3.6f);
    ASSERT_EQ(Scene(), "Main");
    server.Release();
    ASSERT_TRUE(server.WaitForReplies(1));
    // Sixty frames with 2 ms between them give a late reply at least 120 ms of real time to show
    // an effect before the checks.
    for (int i = 0; i < 60; ++i) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(engine::Settings::GetString(kKey), "old");
    EXPECT_FALSE(Logged("获取链接参数出错"));
}

TEST_F(SplashTest, QuittingWithARequestInFlightIsClean) {
    TestHttpServer server(Never);
    Boot(server.Url());
    RunFrames(1);
    ASSERT_TRUE(server.WaitForConnections(1));
    // About a sixth of a second of game time, so the splash is still waiting when the engine is
    // destroyed.
    RunFrames(10);
    // The program quits mid-request: the request is aborted and its thread joined at once,
    // without waiting for the server (which never answers) or a timeout.
    m_engine.reset();
    // Still the one connection: quitting did not make the splash try again.
    EXPECT_EQ(server.Connections(), 1);
}

}  // namespace
