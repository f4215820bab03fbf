/*
 * Draws small pictures of assets: a mesh is rendered as a single turned item, and a sound becomes
 * a row of peak bars.
 */
#include "tools/artgen/Preview.h"

#include "tools/artgen/NumberBadges.h"
#include "tools/artgen/Paint.h"
#include "tools/artgen/Render.h"
#include "tools/artgen/Skins.h"

namespace artgen {

Canvas MeshPreview(const Mesh& mesh, int decalLevel) {
    Canvas decal = decalLevel > 0 ? SharedBadge(decalLevel) : SkinPicture(0);
    // The item only points at `mesh` and `decal`, so both must live until the render returns.
    RenderItem item{&mesh, {Vec3(0.0f), 1.0f, Vec3(-18.0f, 24.0f, 0.0f)}, Hex("#ff8a3d"), &decal};
    return RenderMeshes({item}, {192, 192, Vec2(0.0f), 150.0f, 2});
}

Canvas Waveform(const std::vector<float>& samples) {
    Canvas canvas(256, 128);
    Fill(canvas, RoundedBox(Vec2(128, 64), Vec2(124, 60), 12), Hex("#223049"));
    // Samples per bar: 48000 samples give 200. An empty sound leaves each bar at its minimum
    // height.
    const float perColumn = float(samples.size()) / 240.0f;
    for (int x = 0; x < 240; ++x) {
        float peak = 0.0f;
        for (int i = int(float(x) * perColumn); i < int(float(x + 1) * perColumn); ++i)
            peak = std::max(peak, std::abs(samples[std::size_t(i)]));
        // Half the bar's height: a peak of 1 gives 112 pixels.
        const float h = std::max(1.0f, peak * 56.0f);
        Fill(canvas, RoundedBox(Vec2(8.5f + float(x), 64), Vec2(0.5f, h), 0), Hex("#7fe3ff"));
    }
    return canvas;
}

}  // namespace artgen
