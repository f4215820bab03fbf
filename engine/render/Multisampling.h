// How many samples each pixel of a frame gets (multisampling keeps the edges of bodies smooth),
// chosen for the renderer at hand. A GPU gets 4×. A renderer that runs on the CPU (Mesa's
// llvmpipe, which a virtual machine, a remote desktop or a machine without drivers gets) gets
// none: there 4× costs more than the rest of a full frame. The stored setting "Multisampling"
// overrides the choice: 0 for off, 2, 4 or 8 for that many samples, -1 (or no setting) to
// choose by the renderer.
#pragma once

#include <string_view>

namespace engine {

class Multisampling {
public:
    static constexpr const char* kSettingKey = "Multisampling";
    static constexpr int kAutomatic = -1;

    // The stored setting: one of -1, 0, 2, 4 and 8. Any other value is reported once in the log
    // and the renderer chooses (-1).
    static int Stored();
    // Whether `glRenderer` (the GL_RENDERER string) names a renderer that runs on the CPU.
    static bool IsSoftwareRenderer(std::string_view glRenderer);
    // The samples to draw with: `requested` when it is 0 or more (at most `maxSamples`), else
    // what suits the renderer.
    static int Choose(std::string_view glRenderer, int requested, int maxSamples);
};

}  // namespace engine
