#include "engine/platform/WindowPlacement.h"

#include <algorithm>
#include <climits>

#include "engine/core/Settings.h"

namespace engine {
namespace {

constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kFullscreen = "WindowFullscreen";

// Stored numbers are outside input: a hand-edited file may hold any int, so every sum is taken
// in 64 bits, where two ints cannot overflow.
long long Overlap(const DesktopRect& a, const DesktopRect& b) {
    const long long w = std::min<long long>(static_cast<long long>(a.x) + a.width,
                                            static_cast<long long>(b.x) + b.width) -
                        std::max(a.x, b.x);
    const long long h = std::min<long long>(static_cast<long long>(a.y) + a.height,
                                            static_cast<long long>(b.y) + b.height) -
                        std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

struct Span {
    long long start, length;
};

// One axis of the window fitted onto one axis of the display: as long as the display at most
// and the least size at least (unless the display is smaller), then inside the display, or
// centred on it when the window was on none.
Span FitSpan(Span window, Span display, int least, bool onDisplay) {
    Span r;
    r.length = std::clamp(window.length, std::min<long long>(least, display.length),
                          std::max<long long>(display.length, 0));
    const long long room = std::max<long long>(display.length - r.length, 0);
    r.start = onDisplay ? std::clamp(window.start, display.start, display.start + room)
                        : display.start + room / 2;
    return r;
}

int ToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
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
        if (area > most) {
            most = area;
            best = it;
        }
    }
    const DesktopRect& d = *best;
    WindowPlacement fitted = saved;
    const Span x = FitSpan({saved.rect.x, saved.rect.width}, {d.x, d.width}, minWidth, most > 0);
    const Span y = FitSpan({saved.rect.y, saved.rect.height}, {d.y, d.height}, minHeight, most > 0);
    fitted.rect = {ToInt(x.start), ToInt(y.start), ToInt(x.length), ToInt(y.length)};
    return fitted;
}

}  // namespace engine
