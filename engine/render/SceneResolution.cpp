/*
 * Caps the 3D scene's pixels: Choose() shrinks a frame to the limit Budget() gives.
 */
#include "engine/render/SceneResolution.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Multisampling.h"

namespace engine {

int SceneResolution::Budget(std::string_view glRenderer, int requested) {
    if (requested >= 0) return requested;
    return Multisampling::IsSoftwareRenderer(glRenderer) ? kSoftwarePixels : 0;
}

SceneSize SceneResolution::Choose(int width, int height, int budget) {
    // Multiplied as double, since the product of two large ints could overflow.
    const double pixels = static_cast<double>(std::max(width, 0)) * std::max(height, 0);
    if (budget <= 0 || pixels <= budget) return {width, height};
    // The root, as both sides shrink: a frame of 2.25 times the budget has each side divided by
    // 1.5.
    const double scale = std::sqrt(budget / pixels);
    // Rounded, not truncated: 1920 x 1080 within 1280 x 720 is 1280 x 720, not 1279 x 719.
    return {std::max(static_cast<int>(std::lround(width * scale)), 1),
            std::max(static_cast<int>(std::lround(height * scale)), 1)};
}

}  // namespace engine
