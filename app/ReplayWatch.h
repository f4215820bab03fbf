// --watch FILE: a recorded game played back in a window, as it was played, at 1x, 2x or 4x,
// with a progress bar over it. The viewer's input never reaches the game: Left and Right (or a
// click on the bar's speed) change the speed, Space pauses, Escape or closing the window leaves.
// A recording of another build is not played (it might play otherwise): a box says so.
#pragma once

#include <filesystem>
#include <vector>

namespace app {

int WatchReplay(const std::filesystem::path& file,
                const std::vector<std::filesystem::path>& assetRoots);

}  // namespace app
