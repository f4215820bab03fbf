// The real SDL window: needs a display (run under xvfb-run); skips without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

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

// A left press at (100, 60) in the window's pixels, y down, queued as the window system would.
void PushLeftPress() {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 60;
    SDL_PushEvent(&press);
}

TEST_F(SdlBackendDisplayTest, QueuedEventsArriveAsInputAndCloseIsNoticed) {
    PushLeftPress();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    std::vector<InputEvent> events;
    backend->PollEvents(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
    EXPECT_FLOAT_EQ(events[0].position.y, 900.0f);
    EXPECT_TRUE(backend->CloseRequested());
}

// A merge cascade vibrates at every merge: without a controller that is no news worth a line.
// The loop of a still screen sleeps in WaitEvents: a press that comes meanwhile (here from
// another thread, as the window system's would) wakes it at once, and the press is there to poll.
TEST_F(SdlBackendDisplayTest, AWaitForEventsSleepsUntilInputComes) {
    const double t0 = backend->Seconds();
    backend->WaitEvents(0.05);
    EXPECT_GE(backend->Seconds() - t0, 0.04) << "nothing came: it slept the time out";

    std::thread presser([] {
        SDL_Delay(30);
        PushLeftPress();
    });
    const double t1 = backend->Seconds();
    backend->WaitEvents(20.0);
    const double slept = backend->Seconds() - t1;
    presser.join();
    EXPECT_LT(slept, 10.0) << "woken by the press, not by the time out";

    std::vector<InputEvent> events;
    backend->PollEvents(events);
    ASSERT_EQ(events.size(), 1u) << "the press that woke the wait is read in the same poll";
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
}

TEST_F(SdlBackendDisplayTest, WithoutAControllerVibrationDoesNothingAndSaysNothing) {
    backend->Vibrate();
    backend->Vibrate();
    EXPECT_EQ(log.Count("Vibration"), 0);
    EXPECT_EQ(log.Count("SDL"), 0);
}

struct RumbleLog {
    int calls = 0;
    Uint16 low = 0, high = 0;
};

// A controller plugged in as a virtual device whose motors write down what they are asked.
TEST_F(SdlBackendDisplayTest, VibrationIsAShortLightRumbleOfTheController) {
    static RumbleLog rumbles;
    rumbles = {};
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.Rumble = [](void*, Uint16 low, Uint16 high) {
        ++rumbles.calls;
        rumbles.low = low;
        rumbles.high = high;
        return 0;
    };
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    std::vector<InputEvent> events;
    backend->PollEvents(events);
    backend->Vibrate();
    SDL_JoystickDetachVirtual(device);
    backend->PollEvents(events);
    ASSERT_EQ(rumbles.calls, 1);
    EXPECT_GT(rumbles.low, 0);
    EXPECT_GT(rumbles.high, 0);
    EXPECT_LT(rumbles.low, 0x8000) << "light, not a full buzz";
    EXPECT_LT(rumbles.high, 0x8000);
}

}  // namespace
