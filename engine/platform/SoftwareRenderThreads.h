// How many worker threads Mesa's renderer on the CPU (llvmpipe) shades with. By default it
// starts one per processor, and every flush of a frame wakes the whole pool and parks it again:
// at a small window most of the pool's time goes to that, not to pixels. The count is read once,
// when the driver loads, from LP_NUM_THREADS, so it is chosen before the window opens; a count
// the user set stands. A GPU driver ignores the variable.
#pragma once

namespace engine {

class SoftwareRenderThreads {
public:
    static constexpr const char* kVariable = "LP_NUM_THREADS";

    // The worker threads for frames of up to `pixels` on a machine of `processors`.
    static int Choose(long long pixels, int processors);
    // Sets the variable to Choose(pixels, the processors) unless it is set; true if it set it.
    static bool ApplyDefault(long long pixels);
};

}  // namespace engine
