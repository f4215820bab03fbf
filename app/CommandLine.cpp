#include "app/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <limits>

#include <unistd.h>

namespace app {
namespace {

bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return !text.empty() && ec == std::errc() && p == e && out >= lo && out <= hi;
}

// Whether `file` can be written where it is named: it is no folder, and its folder exists and
// takes new files (or the file is already there to be overwritten).
std::string CheckOutput(const char* option, const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path(file);
    if (fs::is_directory(path, ec)) return std::string(option) + ": " + file + " is a folder";
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        return std::string(option) + ": there is no folder " + folder.string() + " for " + file;
    const bool exists = fs::exists(path, ec);
    if (exists ? ::access(path.c_str(), W_OK) != 0 : ::access(folder.c_str(), W_OK) != 0)
        return std::string(option) + ": cannot write " + file;
    return {};
}

}  // namespace

std::string CheckPaths(const Options& o) {
    std::error_code ec;
    if (!o.assetsDir.empty() && !std::filesystem::is_directory(o.assetsDir, ec))
        return "--assets: there is no folder " + o.assetsDir;
    if (!o.recordFile.empty()) {
        if (std::string why = CheckOutput("--record", o.recordFile); !why.empty()) return why;
    }
    if (!o.screenshotFile.empty()) {
        if (std::string why = CheckOutput("--screenshot", o.screenshotFile); !why.empty())
            return why;
    }
    return {};
}

std::string UsageText() {
    return "usage: doubledrop [--data-dir DIR] [--assets DIR] [--mode ball|cube|cubesz|classic]\n"
           "                  [--headless] [--frames N] [--seed N] [--autoplay]\n"
           "                  [--replay FILE] [--record FILE] [--screenshot FILE] [--summary]\n"
           "                  [--daily] [--verify FILE] [--watch FILE] [--help] [--version]\n"
           "\n"
           "  --data-dir DIR     where the archive and settings live (default "
           "~/.local/share/doubledrop)\n"
           "  --assets DIR       where resources are read (default: the assets next to the "
           "binary)\n"
           "  --mode MODE        start this mode at once (no splash screen)\n"
           "  --daily            start today's game of the daily board (ball mode)\n"
           "  --headless         no window and no sound; frames run back to back at 1/60 s\n"
           "  --frames N         stop after N frames\n"
           "  --seed N           seed of the random generator\n"
           "  --autoplay         a built-in player drops bodies (board modes) or swipes (classic)\n"
           "  --replay FILE      feed recorded input (lines: F down|move|up X Y,\n"
           "                     F key|keydown|keyup KEY)\n"
           "  --record FILE      record the game: its input in the same format, after a\n"
           "                     header that makes it replayable anywhere by this build\n"
           "  --verify FILE      replay a recorded game headless and print one JSON line;\n"
           "                     exit 0 when it reaches its claimed score, 1 when not or when\n"
           "                     another build recorded it, 2 for a file that is no recording\n"
           "  --watch FILE       play a recorded game back in a window (1x, 2x, 4x)\n"
           "  --screenshot FILE  save the last frame as PNG\n"
           "  --summary          print one JSON line with the final state at exit\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string why) { return ParseResult{std::nullopt, std::move(why)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--summary") {
            o.summary = true;
        } else if (a == "--daily") {
            o.daily = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return fail("--data-dir needs a folder");
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return fail("--assets needs a folder");
        } else if (a == "--replay") {
            if (!value(o.replayFile)) return fail("--replay needs a file");
        } else if (a == "--record") {
            if (!value(o.recordFile)) return fail("--record needs a file");
        } else if (a == "--verify") {
            if (!value(o.verifyFile)) return fail("--verify needs a file");
        } else if (a == "--watch") {
            if (!value(o.watchFile)) return fail("--watch needs a file");
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return fail("--screenshot needs a file");
        } else if (a == "--mode") {
            if (!value(v)) return fail("--mode needs one of ball, cube, cubesz, classic");
            if (v != "ball" && v != "cube" && v != "cubesz" && v != "classic")
                return fail("--mode: unknown mode '" + v + "' (ball, cube, cubesz, classic)");
            o.mode = v;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v) || !ParseInt(v, 0, std::numeric_limits<int>::max(), n))
                return fail("--frames needs a whole number of frames, 0 or more");
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(v) || !ParseInt(v, 0, std::numeric_limits<std::uint32_t>::max(), n))
                return fail("--seed needs a whole number from 0 to 4294967295");
            o.seed = static_cast<std::uint32_t>(n);
            o.seedGiven = true;
        } else {
            return fail("unknown argument '" + a + "'");
        }
    }
    if (o.daily && !o.mode.empty() && o.mode != "ball")
        return fail("--daily plays the ball mode; it takes no --mode " + o.mode);
    if (o.daily) o.mode = "ball";
    return ParseResult{o, {}};
}

bool PausesWithoutFocus(const Options& o) {
    return !o.headless && !o.autoplay && o.replayFile.empty() && o.screenshotFile.empty();
}

bool IsPlayedByAPerson(const Options& o) {
    return PausesWithoutFocus(o) && o.recordFile.empty();
}

}  // namespace app
