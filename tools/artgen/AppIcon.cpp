// The desktop icon: the wordmark's tilted orange 2048 tile with its falling blue drop, on a
// rounded sky-blue square with the navy and white outlines of the game's art. Drawn afresh at
// every size (supersampled below 128 px) rather than shrunk from one picture, so that the small
// sizes keep clean edges; below 48 px the tile shows a single "2", which still reads there.
#include <cmath>
#include <string>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Font.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Draws on a `side` pixel canvas laid out in a 512-unit design square.
Canvas DrawIcon(int side, bool smallText) {
    Canvas canvas(side, side);
    const float u = static_cast<float>(side) / 512.0f;
    auto at = [u](float x, float y) { return Vec2(x * u, y * u); };

    const Vec2 mid = at(256, 256);
    const Shape plate = RoundedBox(mid, at(228, 228), 104 * u);
    Shadow(canvas, plate, at(0, 8), 10 * u, Hex("#10142050"));
    Fill(canvas, plate, Hex("#1e2a5a"), 1.2f);
    const Shape sky = Grow(plate, -12 * u);
    Fill(canvas, sky, Linear(at(256, 40), at(256, 472), Hex("#7cc8ff"), Hex("#2f6fe8")));
    InnerShade(canvas, sky, at(0, 10), 18 * u, Hex("#ffffff60"));

    const Vec2 c = at(246, 300);
    const float tilt = Radians(-8.0f);
    const Shape tile = RotateAbout(RoundedBox(c, at(150, 150), 46 * u), c, tilt);
    Shadow(canvas, tile, at(0, 14), 14 * u, Hex("#10142070"));
    Fill(canvas, Grow(tile, 14 * u), Hex("#1e2a5a"), 1.2f);
    Fill(canvas, Grow(tile, 7 * u), Hex("#ffffff"), 1.2f);
    Fill(canvas, tile, Linear(c - at(0, 150), c + at(0, 150), Hex("#ffc84a"), Hex("#ff6a1f")));
    InnerShade(canvas, tile, at(0, -10), 18 * u, Hex("#b8400e80"));
    InnerShade(canvas, tile, at(0, 8), 9 * u, Hex("#ffffffa0"));
    const char* number = smallText ? "2" : "2048";
    const TextStyle style =
        FitText(number, smallText ? at(150, 190) : at(236, 120), 300.0f * u, 0.9f, -0.02f);
    const Shape text =
        RotateAbout(TextShape(Font::Bold().Layout(number, style), c, 12 * u), c, tilt);
    Shadow(canvas, text, at(0, 6), 4 * u, Hex("#9a300a80"));
    Fill(canvas, text, Hex("#ffffff"), 1.2f);

    // The drop, falling onto the tile's corner.
    const Vec2 d = at(374, 98);
    const Shape drop =
        SmoothUnion(Circle(d + at(0, 16), 44 * u),
                    Polygon({d + at(-29, 0), d + at(29, 0), d + at(0, -70)}), 10 * u);
    Fill(canvas, Grow(drop, 11 * u), Hex("#1e2a5a"), 1.2f);
    Fill(canvas, Grow(drop, 5 * u), Hex("#ffffff"), 1.2f);
    Fill(canvas, drop, Linear(d - at(0, 70), d + at(0, 60), Hex("#8fe9ff"), Hex("#2f8ff0")));
    Fill(canvas, Ellipse(d + at(-15, 6), at(9, 15)), Hex("#ffffffb0"), 1.5f);
    return canvas;
}

Canvas AppIcon(int size) {
    const int factor = size >= 128 ? 1 : (size >= 48 ? 2 : 4);
    const Canvas big = DrawIcon(size * factor, size < 48);
    return factor == 1 ? big : big.Downsampled(factor);
}

}  // namespace

void AddAppIcons(std::vector<Resource>& out) {
    for (int size : kSizes) {
        const std::string px = std::to_string(size);
        out.push_back({"Icons/doubledrop_" + px,
                       "desktop icon, " + px + " x " + px + ": tilted orange " +
                           (size < 48 ? "\"2\"" : "2048") +
                           " tile with a falling blue drop on a rounded sky-blue square, navy "
                           "and white outlines",
                       Texture(size, size, [size] { return AppIcon(size); })});
    }
}

}  // namespace artgen
