// The window's stored placement: read back only when whole, and fitted onto the displays of the
// run that restores it.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/platform/WindowPlacement.h"
#include "tests/support/EngineTest.h"

namespace engine {

// Found by argument-dependent lookup, where the test macros look.
static bool operator==(const DesktopRect& a, const DesktopRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Google Test calls this to show a rectangle when a comparison fails: {1400, 50, 540, 960} prints
// as 540x960+1400+50. The call is made from the library's templates, so maybe_unused keeps the
// compiler from warning where none is instantiated.
[[maybe_unused]] static void PrintTo(const DesktopRect& r, std::ostream* os) {
    *os << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

}  // namespace engine

namespace {

using engine::DesktopRect;
using engine::FitToDisplays;
using engine::WindowPlacement;

struct FitCase {
    const char* what;
    DesktopRect saved;
    // Order matters: a saved rectangle that overlaps none of these is centred on the first. An
    // empty list means no display is known, and the rectangle then stays as it was.
    std::vector<DesktopRect> displays;
    DesktopRect fitted;
};

class FitToDisplaysTest : public ::testing::TestWithParam<FitCase> {};

// Two monitors side by side, the left one smaller and starting lower.
const DesktopRect kLeft{0, 100, 1280, 900};
// Begins at the column where the left monitor ends, 0 + 1280, so a window can straddle the two
// without a gap. The tops differ, so the smallest y allowed is 100 on the left and 0 here.
const DesktopRect kRight{1280, 0, 1920, 1080};

TEST_P(FitToDisplaysTest, LandsOnADisplayThatExists) {
    const FitCase& c = GetParam();
    // The two 320s are the least width and height. Fullscreen goes in as true so that losing the
    // flag while the rectangle is moved or resized would show.
    const WindowPlacement fitted = FitToDisplays({c.saved, true}, c.displays, 320, 320);
    EXPECT_EQ(fitted.rect, c.fitted) << c.what;
    EXPECT_TRUE(fitted.fullscreen) << "the fullscreen state is kept";
}

// In the seam case the window covers 1280 - 1100 = 180 columns of the left display and 360 of the
// right, so it goes right and x rises to 1280. With its monitor gone it overlaps nothing and is
// centred on the first display: x = (1280 - 540) / 2 = 370, y = 100 + (900 - 700) / 2 = 200. The
// position must suit the shrunk size: 960 rows become 900 on the left display, which leaves 100 as
// the only possible y. A display smaller than the least size wins over it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitToDisplaysTest,
    ::testing::Values(
        FitCase{"inside a display: as stored",
                {1400, 50, 540, 960},
                {kLeft, kRight},
                {1400, 50, 540, 960}},
        FitCase{"across the seam: onto the display it covers most",
                {1100, 200, 540, 700},
                {kLeft, kRight},
                {1280, 200, 540, 700}},
        FitCase{"hanging off the bottom: pulled up",
                {100, 700, 540, 960},
                {kLeft, kRight},
                {100, 100, 540, 900}},
        FitCase{"on a monitor that is gone: centred on the first",
                {4000, 200, 540, 700},
                {kLeft, kRight},
                {370, 200, 540, 700}},
        FitCase{"above every display: pulled down",
                {1500, -600, 540, 700},
                {kLeft, kRight},
                {1500, 0, 540, 700}},
        FitCase{"larger than the display: shrunk to it",
                {-50, -50, 4000, 3000},
                {kRight},
                {1280, 0, 1920, 1080}},
        FitCase{"smaller than the least readable size: grown",
                {10, 10, 100, 50},
                {kRight},
                {2080, 380, 320, 320}},
        FitCase{"a display smaller than the least size: the display's",
                {0, 0, 540, 960},
                {{0, 0, 300, 200}},
                {0, 0, 300, 200}},
        FitCase{"no display known: as stored", {-5000, 20, 540, 960}, {}, {-5000, 20, 540, 960}}));

// The stored numbers come from a file anyone may edit: the extremes of an int, in any field, land
// on the display like any other placement (and without an overflow on the way).
INSTANTIATE_TEST_SUITE_P(
    Extremes, FitToDisplaysTest,
    ::testing::Values(
        FitCase{"far right", {INT_MAX, 0, 540, 700}, {kRight}, {1970, 190, 540, 700}},
        FitCase{"widest", {100, 100, INT_MAX, 700}, {kRight}, {1280, 100, 1920, 700}},
        FitCase{"tallest", {1300, 100, 540, INT_MAX}, {kRight}, {1300, 0, 540, 1080}},
        FitCase{
            "far left and widest", {INT_MIN, 0, INT_MAX, 700}, {kRight}, {1280, 190, 1920, 700}},
        FitCase{"far right and widest",
                {INT_MAX - 100, 0, INT_MAX, 700},
                {kRight},
                {1280, 190, 1920, 700}},
        FitCase{"every field the most",
                {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                {kLeft, kRight},
                {0, 100, 1280, 900}},
        FitCase{"every field the least",
                {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
                {kRight},
                {2080, 380, 320, 320}},
        FitCase{"nothing at all", {0, 0, 0, 0}, {kRight}, {2080, 380, 320, 320}},
        FitCase{"negative sizes", {1300, 10, -50, -50}, {kRight}, {2080, 380, 320, 320}},
        FitCase{"a display at the far edge",
                {INT_MAX, INT_MAX, 540, 700},
                {{INT_MAX - 1000, INT_MAX - 1000, 1000, 1000}},
                {INT_MAX - 770, INT_MAX - 850, 540, 700}}));

using StoredPlacementTest = testsupport::EngineTest;

TEST_F(StoredPlacementTest, ComesBackAsStoredInANewSession) {
    // The negative x is deliberate: a display left of the origin gives such positions, so the sign
    // has to survive storing.
    engine::StoreWindowPlacement({{-300, 40, 700, 500}, true});
    StartEngine();
    const auto loaded = engine::LoadWindowPlacement();
    // Fatal on failure, because the lines below dereference the result.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->rect, (DesktopRect{-300, 40, 700, 500}));
    EXPECT_TRUE(loaded->fullscreen);
}

TEST_F(StoredPlacementTest, TheExtremesOfAnIntComeBackAsStored) {
    // The second rectangle is 1 x 1, far below the 320 used for fitting, and must still load:
    // reading back checks only that a size is usable, and neither clamps nor moves anything.
    for (const DesktopRect& r :
         {DesktopRect{INT_MAX, INT_MIN, INT_MAX, INT_MAX}, DesktopRect{INT_MIN, INT_MAX, 1, 1}}) {
        // The second pass stores over the first one's values, so it also shows that a later
        // placement replaces an earlier one.
        engine::StoreWindowPlacement({r, false});
        StartEngine();
        const auto loaded = engine::LoadWindowPlacement();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->rect, r);
    }
}

TEST_F(StoredPlacementTest, APartOrANonsenseSizeIsNoPlacement) {
    // Has to run before anything is stored, or it would not test the empty settings.
    EXPECT_FALSE(engine::LoadWindowPlacement()) << "nothing stored";
    engine::StoreWindowPlacement({{10, 10, 0, 500}, false});
    EXPECT_FALSE(engine::LoadWindowPlacement()) << "no width";
    // A whole, valid placement goes in first, replacing the zero width, so the deleted height is
    // the only reason left for the load to fail.
    engine::StoreWindowPlacement({{10, 10, 700, 500}, false});
    engine::Settings::DeleteKey("WindowHeight");
    EXPECT_FALSE(engine::LoadWindowPlacement()) << "a key missing";
}

}  // namespace
