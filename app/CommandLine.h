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
    bool summary = false;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // names the bad argument when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// Usage errors that only the file system shows, checked before play starts so that a run never
// plays to its end only to lose its output: a folder to read from that does not exist, an output
// file whose folder does not exist or that is a folder itself. Empty when all is well, else a
// message naming the argument. Creates nothing.
std::string CheckPaths(const Options& options);
std::string UsageText();

}  // namespace app
