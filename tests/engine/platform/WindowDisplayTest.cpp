// The real SDL window run by the engine (needs a display: run under xvfb-run): it comes back
// where the stored settings say, fitted to the screen there is, F11 and Alt+Enter toggle
// fullscreen without reaching the game, and the placement is stored when the engine stops.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Input.h"
#include "engine/platform/SdlBackend.h"
#include "tests/engine/platform/DisplayStackLeaks.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::DesktopRect;
using engine::SdlBackend;
using engine::WindowPlacement;

class WindowDisplayTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, but TearDown still runs, then with no
        // engine started by the test.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: DISPLAY is not set";
    }
    void TearDown() override {
        testsupport::DisplayStackLeaks quiet;
        EngineTest::TearDown();
    }
    // With `window` false the engine is headless: a run that only reads or writes the settings.
    void Configure(engine::EngineConfig& config) override {
        // Returning here leaves the backend of the configuration as it came, which is how the
        // settings runs avoid opening a window.
        if (!window) return;
        engine::SdlBackendConfig sdl;
        sdl.rememberPlacement = true;
        testsupport::DisplayStackLeaks quiet;
        config.backend = SdlBackend::Create(sdl);
    }
    // A start of the game with `stored` in its settings (none when null).
    void StartWith(const WindowPlacement* stored) {
        // The placement is written by a headless engine of its own, and that engine is destroyed
        // before the windowed one starts, so the second start finds it already in the settings.
        if (stored) {
            window = false;
            StartEngine();
            engine::StoreWindowPlacement(*stored);
            m_engine.reset();
        }
        // Configure reads this flag during the start, so it must be set before StartEngine.
        window = true;
        // The scope lasts to the end of the function, so it also covers the first frame, where the
        // context's first draws happen.
        testsupport::DisplayStackLeaks quiet;
        StartEngine();
        ASSERT_TRUE(Engine().GetBackend().HasGraphicsContext()) << "no window with OpenGL 3.3";
        RunFrames(1);
    }
    // Usable only while the windowed engine runs: with another backend the cast to a reference
    // throws std::bad_cast, so do not call it after Stored().
    SdlBackend& Window() { return dynamic_cast<SdlBackend&>(Engine().GetBackend()); }
    // Asks SDL for the real window's geometry, so the tests do not rely on what the backend
    // believes it to be.
    DesktopRect Rect() {
        DesktopRect r;
        SDL_GetWindowPosition(Window().Window(), &r.x, &r.y);
        SDL_GetWindowSize(Window().Window(), &r.width, &r.height);
        return r;
    }
    static DesktopRect Screen() {
        SDL_Rect r;
        SDL_GetDisplayBounds(0, &r);
        return {r.x, r.y, r.w, r.h};
    }
    // SDL copies an event when it is pushed, so one struct can serve for press and release. Both
    // wait in the queue until a frame polls them, so a test must run a frame before looking at the
    // result.
    static void PressKey(SDL_Keycode key, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
    }
    // Looks at one frame's events only, so call it right after the frame that polled the key.
    static int KeyEvents() {
        int n = 0;
        for (const engine::InputEvent& e : engine::Input::FrameEvents())
            n += e.type == engine::InputEvent::Type::Key ? 1 : 0;
        return n;
    }
    // The placement the last run left in the settings.
    WindowPlacement Stored() {
        {
            // Stopping the engine is what writes the placement, so it comes before the headless
            // start that reads it. The inner block ends the scope there, keeping the headless run
            // under the leak checker.
            testsupport::DisplayStackLeaks quiet;
            m_engine.reset();
        }
        window = false;
        StartEngine();
        const auto p = engine::LoadWindowPlacement();
        // A fatal assertion cannot be used in a function that returns a value, so a missing
        // placement is recorded as a failure and an empty one is returned.
        EXPECT_TRUE(p);
        return p.value_or(WindowPlacement{});
    }

    bool window = true;
};

void ExpectRect(const DesktopRect& got, const DesktopRect& want) {
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
}

TEST_F(WindowDisplayTest, AFirstStartOpensTheDefaultWindowAndStoresIt) {
    StartWith(nullptr);
    EXPECT_FALSE(Window().IsFullscreen());
    // Taken before Stored(), which destroys the window.
    const DesktopRect opened = Rect();
    EXPECT_GT(opened.height, opened.width) << "portrait";
    const WindowPlacement stored = Stored();
    ExpectRect(stored.rect, opened);
    EXPECT_FALSE(stored.fullscreen);
}

TEST_F(WindowDisplayTest, TheStoredSizeAndPositionComeBack) {
    // Wider than high, unlike the portrait default, so a window that ignored the settings could
    // not pass.
    const WindowPlacement stored{{60, 40, 700, 500}, false};
    StartWith(&stored);
    ExpectRect(Rect(), stored.rect);
    EXPECT_EQ(Engine().GetBackend().Width(), 700);
    EXPECT_EQ(Engine().GetBackend().Height(), 500);
    EXPECT_FALSE(Window().IsFullscreen());
}

TEST_F(WindowDisplayTest, APlaceOffEveryScreenIsBroughtOntoTheScreen) {
    // The x is far off to the right and the height far too large, while the width fits. So 600 is
    // kept, the height is cut to the screen's, and a window that high fits only with its top at
    // the screen's top.
    const WindowPlacement stored{{60000, 200, 600, 40000}, false};
    StartWith(&stored);
    const DesktopRect screen = Screen();
    const DesktopRect r = Rect();
    EXPECT_EQ(r.width, 600);
    EXPECT_EQ(r.height, screen.height);
    EXPECT_GE(r.x, screen.x);
    EXPECT_LE(r.x + r.width, screen.x + screen.width);
    EXPECT_EQ(r.y, screen.y);
}

TEST_F(WindowDisplayTest, AStoredFullscreenComesBackFullscreenAndLeavesToTheStoredWindow) {
    const WindowPlacement stored{{80, 30, 640, 720}, true};
    StartWith(&stored);
    EXPECT_TRUE(Window().IsFullscreen());
    PressKey(SDLK_F11, KMOD_NONE);
    RunFrames(2);
    EXPECT_FALSE(Window().IsFullscreen());
    // The stored rectangle is the window's place outside fullscreen, so leaving must give 640 x
    // 720 at (80, 30), not the size of the screen.
    ExpectRect(Rect(), stored.rect);
}

TEST_F(WindowDisplayTest, F11AndAltEnterToggleFullscreenWithoutReachingTheGame) {
    const WindowPlacement stored{{100, 50, 600, 800}, false};
    StartWith(&stored);
    PressKey(SDLK_F11, KMOD_NONE);
    RunFrames(1);
    EXPECT_TRUE(Window().IsFullscreen());
    PressKey(SDLK_RETURN, KMOD_LALT);
    RunFrames(1);
    EXPECT_EQ(KeyEvents(), 0) << "Alt+Enter is not the game's Enter";
    EXPECT_FALSE(Window().IsFullscreen());
    ExpectRect(Rect(), stored.rect);

    PressKey(SDLK_RETURN, KMOD_NONE);
    RunFrames(1);
    EXPECT_EQ(KeyEvents(), 1) << "a plain Enter is the game's";
    EXPECT_FALSE(Window().IsFullscreen());

    // With the left Alt and main Enter above, this covers the other Alt key and the keypad's
    // Enter.
    PressKey(SDLK_KP_ENTER, KMOD_RALT);
    RunFrames(1);
    ASSERT_TRUE(Window().IsFullscreen());
    // The engine stops while fullscreen, and the rectangle stored must still be the window's own,
    // 600 x 800 at (100, 50), or the next exit from fullscreen would have no window to return to.
    const WindowPlacement left = Stored();
    EXPECT_TRUE(left.fullscreen);
    ExpectRect(left.rect, stored.rect);
}

}  // namespace
