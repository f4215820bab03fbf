// The one texture every cube of the Cube mode shares, laid over its tinted body: clear in the
// middle so the colour shows, with a glossy sheen, a bevel and a faint inner frame, so a
// coloured cube reads as a shiny candy block.
#include "tools/artgen/CubeSheen.h"

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

constexpr int kSize = 256;

}  // namespace

Canvas CubeSheenTexture() {
    Canvas canvas(kSize, kSize);
    const Vec2 centre(kSize * 0.5f);
    const Shape face = RoundedBox(centre, Vec2(124.0f), 30.0f);
    // Bevel: light along the top and left edges, shade along the bottom and right.
    InnerShade(canvas, face, Vec2(9.0f, 9.0f), 16.0f, Hex("#ffffff8c"));
    InnerShade(canvas, face, Vec2(-8.0f, -8.0f), 18.0f, Hex("#0a0a2a4a"));
    // The inner frame, like the edge of a sugar shell.
    Fill(canvas, Outline(RoundedBox(centre, Vec2(100.0f), 22.0f), 3.0f), Hex("#ffffff4a"));
    // A broad glossy sweep across the upper left.
    const Shape sweep =
        Intersect(Grow(face, -6.0f), Polygon({{0, 0}, {190, 0}, {120, 70}, {60, 150}, {0, 175}}));
    Fill(canvas, sweep, Linear(Vec2(30, 30), Vec2(120, 120), Hex("#ffffff80"), Hex("#ffffff08")),
         6.0f);
    // A crisp highlight streak and glints.
    Fill(canvas, Capsule(Vec2(44, 58), Vec2(58, 40), 7.0f), Hex("#ffffffd0"), 2.0f);
    Fill(canvas, Circle(Vec2(76, 32), 5.0f), Hex("#ffffffb0"), 2.0f);
    Fill(canvas, Star(Vec2(200, 204), 13.0f, 3.0f, 4), Hex("#ffffff90"));
    // A soft reflected light low on the right.
    Fill(canvas, Intersect(Grow(face, -10.0f), Circle(Vec2(230, 236), 70.0f)),
         Radial(Vec2(230, 236), 70.0f, {{0.0f, Hex("#ffffff30")}, {1.0f, Hex("#ffffff00")}}), 4.0f);
    return canvas;
}

void AddCubeSheen(std::vector<Resource>& out) {
    out.push_back({"Textures/Eff/jianshe/1_00000",
                   "Cube-mode candy sheen: mostly clear, white gloss sweep, bevel light and "
                   "shade, faint inner frame, glints",
                   Texture(kSize, kSize, CubeSheenTexture)});
}

}  // namespace artgen
