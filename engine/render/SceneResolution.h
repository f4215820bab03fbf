// The size the 3D scene is drawn at. A GPU draws it at the frame's own size. A renderer that
// runs on the CPU (see Multisampling::IsSoftwareRenderer) shades every pixel on the processor,
// so a large frame (a full-HD screen has four times the pixels of the default window) costs
// more than a refresh: there the scene is drawn within a budget of pixels, in the frame's shape,
// and scaled up into the frame, and the UI is drawn over it at the frame's own size, sharp.
// The default window and frames up to 1280 x 720 fit the budget and are drawn as they are.
#pragma once

#include <string_view>

namespace engine {

struct SceneSize {
    int width = 0;
    int height = 0;
    bool operator==(const SceneSize&) const = default;
};

class SceneResolution {
public:
    static constexpr int kAutomatic = -1;
    static constexpr int kSoftwarePixels = 1280 * 720;

    // The most pixels the scene may have: `requested` when it is 0 (no limit) or more, else
    // kSoftwarePixels on a renderer that runs on the CPU and no limit on a GPU.
    static int Budget(std::string_view glRenderer, int requested);
    // The scene's size for a frame of `width` x `height` within `budget` pixels (0: no limit):
    // the frame's own size when it fits, else the frame scaled down evenly to the budget.
    static SceneSize Choose(int width, int height, int budget);
};

}  // namespace engine
