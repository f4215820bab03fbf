// The real SDL window: needs a display (run under xvfb-run); skips without one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/SdlBackend.h"
#include "tests/engine/platform/DisplayStackLeaks.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::InputEvent;
using engine::SdlBackend;

// Opens a hidden window before a test and closes it afterwards. The tests push events straight
// into SDL's queue, which the backend then reads.
class SdlBackendDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: DISPLAY is not set";
        engine::SdlBackendConfig config;
        config.hidden = true;
        testsupport::DisplayStackLeaks quiet;
        backend = SdlBackend::Create(config);
        if (!backend) GTEST_SKIP() << "no display: no window with an OpenGL 3.3 context";
    }
    // Runs after a skip in SetUp too, where the backend may still be null; resetting a null
    // pointer does nothing.
    void TearDown() override {
        testsupport::DisplayStackLeaks quiet;
        backend.reset();
    }

    testsupport::LogCapture log;
    std::unique_ptr<SdlBackend> backend;
};

TEST_F(SdlBackendDisplayTest, OpensAPortraitWindowWithAGlContext) {
    EXPECT_STREQ(backend->Name(), "sdl");
    EXPECT_TRUE(backend->HasGraphicsContext());
    EXPECT_FALSE(backend->FixedTimestep());
    EXPECT_EQ(backend->Width(), 540);
    EXPECT_EQ(backend->Height(), 960);
    // The clock need not start at zero, but it must move on across a real wait of 5 ms.
    const double t0 = backend->Seconds();
    SDL_Delay(5);
    EXPECT_GT(backend->Seconds(), t0);
}

TEST_F(SdlBackendDisplayTest, QueuedEventsArriveAsInputAndCloseIsNoticed) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 60;
    SDL_PushEvent(&press);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    // Two events go in and one input comes out: the quit raises the close flag instead. The press
    // 60 points below the top of a 960-high window lands at 960 - 60 = 900, counted from the
    // bottom.
    std::vector<InputEvent> events;
    backend->PollEvents(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
    EXPECT_FLOAT_EQ(events[0].position.y, 900.0f);
    EXPECT_TRUE(backend->CloseRequested());
}

TEST_F(SdlBackendDisplayTest, VibrationIsExplainedOnceAndThenIgnored) {
    backend->Vibrate();
    backend->Vibrate();
    // The count covers both calls, so a second line would make it 2.
    EXPECT_EQ(log.Count("SDL: Vibration is not available on this device"), 1);
}

}  // namespace
