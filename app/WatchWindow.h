// The game's Watch buttons: a kept game played back in a window of its own, a second process of
// this executable with --watch, beside the game. The file is checked here first, so that the
// player reads at the button why a game cannot be watched instead of seeing nothing open.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Why `file` cannot be watched here, in the player's language: it is gone, it cannot be read, it
// is no whole recording, or another build recorded it. Empty when it can be watched.
std::string WatchProblem(const std::filesystem::path& file);

struct WatchStart {
    bool watching = false;  // a window shows the file: a new one, or one opened before
    std::string message;    // what the player is told, in their language; empty: nothing
};

// Opens a window of its own that watches `file` (this executable with --watch, started without a
// shell), beside the game. A file already watched in a window this game opened is not opened
// twice; a file that cannot be watched opens nothing, and the message says why. `program` is
// the executable to start (empty: this one).
WatchStart OpenWatchWindow(const std::filesystem::path& file, const std::filesystem::path& assets,
                           std::filesystem::path program = {});
// The process of the window this game opened on `file`, while it is open.
std::optional<int> WatchWindowOf(const std::filesystem::path& file);

}  // namespace app
