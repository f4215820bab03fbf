// The classic board's backdrop, the aiming line and the merge spark.
#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

// Cells of the 4 × 4 board: 16 px padding and gaps, 108 px cells, in a 512 px square.
constexpr int kBoard = 512, kPad = 16, kCell = 108;

Canvas TileBackdrop() {
    Canvas canvas(kBoard, kBoard);
    const Vec2 c(kBoard * 0.5f);
    // One pixel short of the canvas on each side, which leaves room for the soft edge.
    const Shape board = RoundedBox(c, Vec2(kBoard * 0.5f - 1.0f), 28);
    Fill(canvas, board, Linear(Vec2(0), Vec2(0, kBoard), Hex("#8593d6"), Hex("#5d6bb3")));
    InnerShade(canvas, board, Vec2(0, -8), 12, Hex("#2f3a7a70"));
    InnerShade(canvas, board, Vec2(0, 5), 6, Hex("#ffffff50"));
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // A step is 108 + 16 = 124 px, so column 3 starts at 388 and ends at 496, leaving the
            // same 16 px margin as on the left.
            const Vec2 corner(float(kPad + column * (kCell + kPad)),
                              float(kPad + row * (kCell + kPad)));
            const Vec2 centre = corner + Vec2(kCell * 0.5f);
            const Shape cell = RoundedBox(centre, Vec2(kCell * 0.5f), 18);
            Fill(canvas, cell, Hex("#a9b3e6a8"));
            // The offsets point the opposite way from the board's own shading, dark from above and
            // light from below, so cells look sunken in a raised board.
            InnerShade(canvas, cell, Vec2(0, 6), 9, Hex("#3a4590a0"));
            InnerShade(canvas, cell, Vec2(0, -4), 4, Hex("#ffffff40"));
        }
    }
    return canvas;
}

// Dashes that repeat every 32 px, so the line tiles seamlessly up and down.
Canvas AimingLine() {
    Canvas canvas(32, 512);
    for (int i = 0; i < 16; ++i) {
        // Each dash covers 6 to 26 of its 32 px period, caps included. The last ends at 506, so
        // the gap across the seam is 12 px like the others.
        const float top = float(i) * 32.0f + 6.0f;
        const Shape dash = Capsule(Vec2(16, top + 5), Vec2(16, top + 15), 5);
        Shadow(canvas, dash, Vec2(0.0f), 6, Hex("#ffffff40"));
        Fill(canvas, dash, Hex("#ffffffe0"));
    }
    return canvas;
}

// White so it can be tinted with the colour of the merge.
Canvas Spark() {
    Canvas canvas(64, 64);
    const Vec2 c(32.0f);
    Wash(canvas, [c](Vec2 p) {
        // r reaches 1 at 30 px, inside the 32 px half width. The Gaussian alone would still be
        // about 0.018 there, so the Smoothstep takes it to zero between 24 and 30 px and the
        // square's edge stays unseen.
        const float r = glm::length(p - c) / 30.0f;
        const float glow = std::exp(-r * r * 4.0f) * Smoothstep(1.0f, 0.8f, r);
        const float core = Smoothstep(0.32f, 0.12f, r);
        // At the centre the sum is 1.85, hence the clamp.
        return Color(1.0f, 1.0f, 1.0f, Clamp01(glow * 0.85f + core));
    });
    return canvas;
}

}  // namespace

void AddBoardArt(std::vector<Resource>& out) {
    // The numbers in this description repeat kPad and kCell by hand, so they must change together.
    out.push_back({"Textures/UI/tile_bg",
                   "classic 4 × 4 board: periwinkle rounded board with 16 sunken empty cells; "
                   "cell (column c, row r) spans x 16 + 124·c .. +108, y 16 + 124·r .. +108 "
                   "(pixels from the top left)",
                   Texture(kBoard, kBoard, TileBackdrop)});
    out.push_back({"Textures/UI/indicator",
                   "aiming line: white rounded dashes every 32 px down the middle, tiles "
                   "vertically",
                   Texture(32, 512, AimingLine)});
    out.push_back({"Textures/UI/spark",
                   "merge-burst particle: soft white round glow with a "
                   "bright core, tinted at run time",
                   Texture(64, 64, Spark)});
}

}  // namespace artgen
