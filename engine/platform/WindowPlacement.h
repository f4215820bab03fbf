// Where the window sits on the desktop, as the stored settings keep it between runs, and how a
// stored placement is made to fit the displays of this run (a monitor may have been unplugged,
// or the resolution lowered, since it was stored).
#pragma once

#include <optional>
#include <vector>

namespace engine {

// A rectangle in desktop points, top-left origin.
struct DesktopRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct WindowPlacement {
    // The windowed geometry: also what a fullscreen window returns to.
    DesktopRect rect;
    bool fullscreen = false;
};

// The stored placement: nothing unless every key is there and the size is positive.
std::optional<WindowPlacement> LoadWindowPlacement();
void StoreWindowPlacement(const WindowPlacement& placement);

// `saved` moved and shrunk onto the display it overlaps most (the first display when it
// overlaps none, centred there), no smaller than the minimum size unless the display is. With no
// display known, `saved` is returned as it is.
WindowPlacement FitToDisplays(const WindowPlacement& saved,
                              const std::vector<DesktopRect>& displays, int minWidth,
                              int minHeight);

}  // namespace engine
