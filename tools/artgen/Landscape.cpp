/*
 * Builds scenery as signed distance shapes, negative inside. Hills hands a sine profile to Ground,
 * while clouds and trees are unions of simple shapes sized as fractions of one width or height, so
 * they keep their proportions when scaled.
 */
#include "tools/artgen/Landscape.h"

namespace artgen {

Shape Ground(std::function<float(float)> surface) {
    return [surface = std::move(surface)](Vec2 p) {
        const float s = surface(p.x);
        const float slope = (surface(p.x + 1.0f) - surface(p.x - 1.0f)) * 0.5f;
        // On a slope the vertical gap overstates the distance, so it is divided by the length of
        // the surface normal: at slope 1 a gap of 10 becomes about 7.1.
        return (s - p.y) / std::sqrt(1.0f + slope * slope);
    };
}

Shape Hills(float base, float amplitude, float wavelength, float seed) {
    return Ground([=](float x) {
        const float a = kTau * x / wavelength + seed;
        // The weights add up to 1, so the surface stays within amplitude of base.
        return base - amplitude * (0.65f * std::sin(a) + 0.35f * std::sin(2.3f * a + seed * 1.7f));
    });
}

Shape Cloud(Vec2 centre, float width) {
    const float r = width * 0.18f;
    std::vector<Shape> puffs{
        Circle(centre + Vec2(-width * 0.28f, r * 0.35f), r * 0.95f),
        Circle(centre + Vec2(-width * 0.08f, -r * 0.45f), r * 1.35f),
        Circle(centre + Vec2(width * 0.14f, -r * 0.2f), r * 1.15f),
        Circle(centre + Vec2(width * 0.32f, r * 0.4f), r * 0.85f),
        RoundedBox(centre + Vec2(0.0f, r * 0.6f), Vec2(width * 0.36f, r * 0.62f), r * 0.6f),
    };
    return Union(std::move(puffs));
}

Shape Fir(Vec2 foot, float height) {
    const float w = height * 0.36f;
    std::vector<Shape> parts{
        RoundedBox(foot - Vec2(0, height * 0.06f), Vec2(height * 0.045f, height * 0.07f), 2.0f)};
    for (int tier = 0; tier < 3; ++tier) {
        const float bottom = foot.y - height * (0.1f + 0.27f * float(tier));
        // Tiers overlap: the second starts at 0.37 of the height, under the first one's tip at
        // 0.56. The last starts at 0.64 and is 0.36 tall, which ends at the full height.
        const float top = bottom - height * (0.46f - 0.05f * float(tier));
        const float half = w * (1.0f - 0.22f * float(tier));
        parts.push_back(
            Grow(Polygon({{foot.x - half, bottom}, {foot.x + half, bottom}, {foot.x, top}}),
                 height * 0.012f));
    }
    return Union(std::move(parts));
}

Shape RoundTree(Vec2 foot, float height) {
    const float r = height * 0.3f;
    const Vec2 crown = foot - Vec2(0.0f, height - r);
    return Union(
        {RoundedBox(foot - Vec2(0, height * 0.2f), Vec2(height * 0.05f, height * 0.2f), 2.0f),
         Circle(crown, r), Circle(crown + Vec2(-r * 0.55f, r * 0.45f), r * 0.7f),
         Circle(crown + Vec2(r * 0.55f, r * 0.45f), r * 0.7f)});
}

}  // namespace artgen
