#include "engine/platform/SoftwareRenderThreads.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Frames up to this many pixels are shaded by a few threads. Measured under Xvfb at the
// default 540 x 960 window, CPU a frame in play: 7.1 ms with a thread per processor (15),
// 5.9 ms with 4, 5.3 ms with 2. Full screen at 1920 x 1080, which the player may switch to
// later with the same pool, 4 threads still keep 59 frames a second within 14 ms at the 99th
// percentile where 2 take 21 ms; a window that opens larger keeps the driver's own count.
constexpr long long kSmallFrame = 1280LL * 720LL;
constexpr int kSmallFrameThreads = 4;

}  // namespace

int SoftwareRenderThreads::Choose(long long pixels, int processors) {
    processors = std::max(processors, 1);
    return pixels <= kSmallFrame ? std::min(kSmallFrameThreads, processors) : processors;
}

bool SoftwareRenderThreads::ApplyDefault(long long pixels) {
    if (std::getenv(kVariable)) return false;
    const int processors = std::max(static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)), 1);
    const int threads = Choose(pixels, processors);
    // As many as the processors is the driver's own count: nothing to say.
    if (threads >= processors) return false;
    if (setenv(kVariable, std::to_string(threads).c_str(), 0) != 0) return false;
    Log::Info(std::string("Render: ") + kVariable + "=" + std::to_string(threads) +
              " for a renderer on the CPU at this window's size");
    return true;
}

}  // namespace engine
