/*
 * Turns the argument list into an Options value and answers questions about it. ParseCommandLine
 * walks the words once and afterwards checks the combinations, so the order of the options makes
 * no difference to those checks; it never looks at the disk. CheckPaths does that as a separate
 * step on the finished options. Errors travel as text: the path checks return an empty string for
 * success, while a failed parse carries a message and no options.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>

#include <unistd.h>

#include "engine/core/Translation.h"

namespace app {
namespace {

// Accepts the text only when all of it is one decimal number: from_chars takes no leading space or
// plus sign, and in "30x" it stops at the x, so p is not e. A number too big for a long long comes
// back as an error code. One outside lo to hi has already been stored in out, so out counts only
// after true.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return !text.empty() && ec == std::errc() && p == e && out >= lo && out <= hi;
}

// "WxH" (1920x1080), each side within the window's bounds.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    // The first x splits the text, so "1920x1080x2" leaves "1080x2" for the height, which ParseInt
    // refuses; "1920x" leaves an empty height, refused as well.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!ParseInt(text.substr(0, x), kMinWindowSide, kMaxWindowSide, w) ||
        !ParseInt(text.substr(x + 1), kMinWindowSide, kMaxWindowSide, h))
        return false;
    // Both sides are stored only once both have passed, so a refused size leaves the caller's
    // values as they were.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Whether `file` can be written where it is named: it is no folder, and its folder exists and
// takes new files (or the file is already there to be overwritten).
std::string CheckOutput(const char* option, const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path(file);
    if (fs::is_directory(path, ec)) return std::string(option) + ": " + file + " is a folder";
    // A bare name such as "out.png" has no parent path; it lands in the working directory, so that
    // is the folder to check.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        return std::string(option) + ": there is no folder " + folder.string() + " for " + file;
    const bool exists = fs::exists(path, ec);
    if (exists ? ::access(path.c_str(), W_OK) != 0 : ::access(folder.c_str(), W_OK) != 0)
        return std::string(option) + ": cannot write " + file;
    return {};
}

}  // namespace

// Stops at the first problem, in the order assets, recording, screenshot, frame times. An option
// that was not given is an empty string and is passed over.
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
    if (!o.frameTimesFile.empty()) {
        if (std::string why = CheckOutput("--frame-times", o.frameTimesFile); !why.empty())
            return why;
    }
    return {};
}

// One option's line: its name padded to the descriptions' column, and its description in the
// player's language (a description that goes on is a second line under the first).
std::string OptionLine(const char* option, const char* description) {
    std::string line = std::string("  ").append(option);
    // The longest name, "--frame-times FILE", takes 20 columns with its indent, so size + 1 is
    // just 21; a longer one would still keep one space before its description, at the cost of the
    // alignment.
    line.resize(std::max<std::size_t>(line.size() + 1, 21), ' ');
    std::string text = engine::Tr(description);
    // Each line break, also one that a translation adds, gets 21 spaces after it to match the
    // column above. The search resumes behind the break just handled, and the inserted spaces hold
    // no break, so the loop ends.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        text.insert(at + 1, 21, ' ');
    return line.append(text).append("\n");
}

std::string UsageText() {
    // N_ leaves each literal as it is and marks it for the catalogue; Tr looks it up when the text
    // is built, in the language in force at that moment. The option names and the synopsis stay
    // untranslated.
    return std::string(engine::Tr(N_("usage:"))) +
           " doubledrop [--data-dir DIR] [--assets DIR] [--mode ball|cube|cubesz|classic]\n"
           "                  [--headless] [--frames N] [--seed N] [--autoplay]\n"
           "                  [--replay FILE] [--record FILE] [--screenshot FILE] [--summary]\n"
           "                  [--window WxH] [--fullscreen] [--frame-times FILE]\n"
           "                  [--daily] [--verify FILE] [--watch FILE] [--help] [--version]\n"
           "\n" +
           OptionLine(
               "--data-dir DIR",
               N_("where the archive and settings live (default ~/.local/share/doubledrop)")) +
           OptionLine("--assets DIR",
                      N_("where resources are read (default: the assets next to the binary)")) +
           OptionLine("--mode MODE", N_("start this mode at once (no splash screen)")) +
           OptionLine("--daily", N_("start today's game of the daily board (ball mode)")) +
           OptionLine("--headless",
                      N_("no window and no sound; frames run back to back at 1/60 s")) +
           OptionLine("--frames N", N_("stop after N frames")) +
           OptionLine("--seed N", N_("seed of the random generator")) +
           OptionLine("--autoplay",
                      N_("a built-in player drops bodies (board modes) or swipes (classic)")) +
           OptionLine("--replay FILE", N_("feed recorded input (lines: F down|move|up X Y,\n"
                                          "F key|keydown|keyup KEY)")) +
           OptionLine("--record FILE",
                      N_("record the game: its input in the same format, after a\n"
                         "header that makes it replayable anywhere by this build")) +
           OptionLine("--verify FILE",
                      N_("replay a recorded game headless and print one JSON line;\n"
                         "exit 0 when it reaches its claimed score, 1 when not or when\n"
                         "another build recorded it, 2 for a file that is no recording")) +
           OptionLine("--watch FILE", N_("play a recorded game back in a window (1x, 2x, 4x)")) +
           OptionLine("--screenshot FILE", N_("save the last frame as PNG")) +
           OptionLine("--summary", N_("print one JSON line with the final state at exit")) +
           OptionLine("--window WxH", N_("open a window of W x H points (320 to 8192 each), e.g.\n"
                                         "1920x1080; the stored window placement is neither used\n"
                                         "nor changed")) +
           OptionLine("--fullscreen", N_("open in the desktop's fullscreen\n"
                                         "(--replay takes neither: its pixel positions belong to\n"
                                         "the default window it was recorded in)")) +
           OptionLine("--frame-times FILE",
                      N_("at exit, write one line a frame: its work time (from the\n"
                         "frame's start, before input is read, to the end of its work,\n"
                         "after the picture was presented: the wait for the next frame\n"
                         "is not counted) and its presented interval (from the previous\n"
                         "frame's end to this one's), in milliseconds"));
}

// args must not hold the program's own name, which would be refused as an unknown argument. The
// first bad word ends the parse; an option given twice keeps its last value.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string why) { return ParseResult{std::nullopt, std::move(why)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the word after the option and moves i onto it, so the loop does not read it as an
        // option of its own. A missing or empty word answers false and changes nothing.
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
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frame-times") {
            if (!value(o.frameTimesFile)) return fail("--frame-times needs a file");
        } else if (a == "--window") {
            if (!value(v) || !ParseWindowSize(v, o.windowWidth, o.windowHeight))
                return fail(std::string("--window needs a size WxH, each side from ") +
                            std::to_string(kMinWindowSide) + " to " +
                            std::to_string(kMaxWindowSide) + " (e.g. 1920x1080)");
        } else if (a == "--mode") {
            if (!value(v)) return fail("--mode needs one of ball, cube, cubesz, classic");
            if (v != "ball" && v != "cube" && v != "cubesz" && v != "classic")
                return fail("--mode: unknown mode '" + v + "' (ball, cube, cubesz, classic)");
            o.mode = v;
        } else if (a == "--frames") {
            long long n = 0;
            // 0 is a valid count; the default of -1, no limit, cannot be typed because the lower
            // bound refuses it. The upper bound makes the cast to int lossless.
            if (!value(v) || !ParseInt(v, 0, std::numeric_limits<int>::max(), n))
                return fail("--frames needs a whole number of frames, 0 or more");
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            long long n = 0;
            // The number is read as a long long, so that 4294967295 fits and 4294967296 is refused
            // instead of wrapping to 0.
            if (!value(v) || !ParseInt(v, 0, std::numeric_limits<std::uint32_t>::max(), n))
                return fail("--seed needs a whole number from 0 to 4294967295");
            o.seed = static_cast<std::uint32_t>(n);
            // 0 is a seed like any other, so only this flag tells "--seed 0" from no seed at all.
            o.seedGiven = true;
        } else {
            return fail("unknown argument '" + a + "'");
        }
    }
    // A width above 0 means --window was given, since the parser takes no side under 320. With
    // both options present the message names --fullscreen.
    if (o.headless && (o.windowWidth > 0 || o.fullscreen))
        return fail(std::string(o.fullscreen ? "--fullscreen" : "--window") +
                    " needs a window: drop --headless");
    if (!o.replayFile.empty() && (o.windowWidth > 0 || o.fullscreen))
        return fail(std::string(o.fullscreen ? "--fullscreen" : "--window") +
                    " cannot go with --replay: a replay's pixel positions belong to the "
                    "default window it was recorded in");
    if (o.daily && !o.mode.empty() && o.mode != "ball")
        return fail("--daily plays the ball mode; it takes no --mode " + o.mode);
    // Fills the mode in for a plain --daily, so it is not empty in a daily run.
    if (o.daily) o.mode = "ball";
    return ParseResult{o, {}};
}

bool PausesWithoutFocus(const Options& o) {
    return !o.headless && !o.autoplay && o.replayFile.empty() && o.screenshotFile.empty();
}

// Narrower than the function above by one condition: with --record alone that one is true and this
// one false.
bool IsPlayedByAPerson(const Options& o) {
    return PausesWithoutFocus(o) && o.recordFile.empty();
}

}  // namespace app
