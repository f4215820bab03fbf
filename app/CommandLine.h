// The command line of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string dataDir;
    std::string assetsDir;
    std::string mode;  // ball, cube, cubesz, classic or empty
    bool headless = false;
    int frames = -1;  // no limit
    std::uint32_t seed = 0;
    bool seedGiven = false;
    bool autoplay = false;
    std::string replayFile;
    std::string recordFile;
    std::string screenshotFile;
    // The window's size in points (0 x 0: the default window) and desktop fullscreen, for a
    // scripted run at a chosen size; either leaves the stored placement alone.
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
    std::string frameTimesFile;
    std::string verifyFile;
    std::string watchFile;
    bool daily = false;  // start today's game of the daily board (the ball mode)
    bool summary = false;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // names the bad argument when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The bounds of --window, in points: the smallest window the layout stays readable in, and a
// frame no GL driver refuses.
constexpr int kMinWindowSide = 320;
constexpr int kMaxWindowSide = 8192;

// A run that a person plays in a window: it opens where they left the window and keeps it there.
// A replay, an autoplay, a screenshot or a recording run is a script and opens the default
// window (a replay's pixel positions need the size it was recorded at).
bool IsPlayedByAPerson(const Options& o);
// A run that pauses while its window has no focus: one a person plays, a recording too (its
// paused frames are not frames of the recording). A replay, an autoplay or a screenshot run goes
// on whatever has the focus.
bool PausesWithoutFocus(const Options& o);
// Usage errors that only the file system shows, checked before play starts so that a run never
// plays to its end only to lose its output: a folder to read from that does not exist, an output
// file whose folder does not exist or that is a folder itself. Empty when all is well, else a
// message naming the argument. Creates nothing.
std::string CheckPaths(const Options& options);
std::string UsageText();

}  // namespace app
