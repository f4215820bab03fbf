/*
 * Keeps a window's rectangle and fullscreen flag as five integers in Settings, and fits a
 * rectangle read back from there to the displays at hand. Loading turns down an incomplete set or
 * an empty size, so the caller gets either a whole placement or nothing. Fitting stores nothing:
 * it picks a display by shared area, limits the size, and only then the position, which depends on
 * that size.
 */
#include "engine/platform/WindowPlacement.h"

#include <algorithm>

#include "engine/core/Settings.h"

namespace engine {
namespace {

constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kFullscreen = "WindowFullscreen";

long long Overlap(const DesktopRect& a, const DesktopRect& b) {
    const long long w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const long long h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both sides must be positive: two negative gaps would multiply to a positive area.
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement() {
    for (const char* key : {kX, kY, kWidth, kHeight, kFullscreen})
        if (!Settings::HasKey(key)) return std::nullopt;
    WindowPlacement p;
    p.rect = {Settings::GetInt(kX), Settings::GetInt(kY), Settings::GetInt(kWidth),
              Settings::GetInt(kHeight)};
    p.fullscreen = Settings::GetInt(kFullscreen) != 0;
    if (p.rect.width <= 0 || p.rect.height <= 0) return std::nullopt;
    return p;
}

void StoreWindowPlacement(const WindowPlacement& placement) {
    Settings::SetInt(kX, placement.rect.x);
    Settings::SetInt(kY, placement.rect.y);
    Settings::SetInt(kWidth, placement.rect.width);
    Settings::SetInt(kHeight, placement.rect.height);
    Settings::SetInt(kFullscreen, placement.fullscreen ? 1 : 0);
}

WindowPlacement FitToDisplays(const WindowPlacement& saved,
                              const std::vector<DesktopRect>& displays, int minWidth,
                              int minHeight) {
    if (displays.empty()) return saved;
    auto best = displays.begin();
    long long most = 0;
    for (auto it = displays.begin(); it != displays.end(); ++it) {
        const long long area = Overlap(saved.rect, *it);
        // Strictly greater, so on a tie the earlier display wins.
        if (area > most) {
            most = area;
            best = it;
        }
    }
    const DesktopRect& d = *best;
    WindowPlacement fitted = saved;
    DesktopRect& r = fitted.rect;
    // The lower bound is capped by the display, since std::clamp needs low <= high: a minimum of
    // 800 on a 640-wide display gives 640.
    r.width = std::clamp(r.width, std::min(minWidth, d.width), d.width);
    r.height = std::clamp(r.height, std::min(minHeight, d.height), d.height);
    if (most == 0) {
        r.x = d.x + (d.width - r.width) / 2;
        r.y = d.y + (d.height - r.height) / 2;
    } else {
        // Relies on the width limited above, which keeps the upper bound from falling below the
        // lower: an 800-wide window on a 1920-wide display at 0 may have x from 0 to 1120.
        r.x = std::clamp(r.x, d.x, d.x + d.width - r.width);
        r.y = std::clamp(r.y, d.y, d.y + d.height - r.height);
    }
    return fitted;
}

}  // namespace engine
