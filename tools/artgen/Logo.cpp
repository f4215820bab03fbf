// The splash wordmark: a tilted 2048 tile with a falling drop beside "Double" / "drop" in
// candy letters with white and navy outlines.
#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Font.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

constexpr int kWidth = 1024, kHeight = 512;

void Tile(Canvas& canvas) {
    const Vec2 c(230, 276);
    const float tilt = Radians(-8.0f);
    const Shape tile = RotateAbout(RoundedBox(c, Vec2(140), 40), c, tilt);
    Shadow(canvas, tile, Vec2(0, 14), 14, Hex("#10142060"));
    // The outlines are larger copies painted underneath: navy grown by 10, white by 5, then the
    // tile itself, which leaves 5 pixels of each colour showing.
    Fill(canvas, Grow(tile, 10), Hex("#1e2a5a"), 1.5f);
    Fill(canvas, Grow(tile, 5), Hex("#ffffff"), 1.5f);
    Fill(canvas, tile, Linear(c - Vec2(0, 140), c + Vec2(0, 140), Hex("#ffc84a"), Hex("#ff6a1f")));
    InnerShade(canvas, tile, Vec2(0, -9), 16, Hex("#b8400e80"));
    InnerShade(canvas, tile, Vec2(0, 7), 8, Hex("#ffffffa0"));
    const TextStyle style = FitText("2048", Vec2(220, 110), 200.0f, 0.9f, -0.02f);
    // The text is laid out upright and turned afterwards, about the same point and by the same
    // angle as the tile, so the two stay aligned.
    const Shape text = RotateAbout(TextShape(Font::Bold().Layout("2048", style), c, 12), c, tilt);
    Shadow(canvas, text, Vec2(0, 6), 4, Hex("#9a300a80"));
    Fill(canvas, text, Hex("#ffffff"));
    // A drop falling onto the tile: the "drop" of the name.
    const Vec2 d(330, 70);
    const Shape drop = SmoothUnion(Circle(d + Vec2(0, 14), 34),
                                   Polygon({{d.x - 22, d.y}, {d.x + 22, d.y}, {d.x, d.y - 56}}), 8);
    Fill(canvas, Grow(drop, 8), Hex("#1e2a5a"), 1.5f);
    Fill(canvas, Grow(drop, 4), Hex("#ffffff"), 1.5f);
    // The gradient runs from the drop's tip, 56 above d, to the bottom of its circle, 14 + 34 = 48
    // below.
    Fill(canvas, drop, Linear(d - Vec2(0, 56), d + Vec2(0, 48), Hex("#8fe9ff"), Hex("#2f8ff0")));
    Fill(canvas, Ellipse(d + Vec2(-12, 4), Vec2(7, 12)), Hex("#ffffffb0"), 2);
}

void Word(Canvas& canvas, const char* word, Vec2 centre, float height, Color top, Color bottom) {
    const TextStyle style = FitText(word, Vec2(560, height), 260.0f, 1.0f, -0.01f);
    const TextOutline outline = Font::Bold().Layout(word, style);
    // The widest outline grows the letters by 16, so the reach must stay above that for its edge
    // to be exact; the rest gives the shadow some room.
    const Shape text = TextShape(outline, centre, 26.0f);
    Shadow(canvas, Grow(text, 16), Vec2(0, 10), 8, Hex("#10142060"));
    Fill(canvas, Grow(text, 16), Hex("#1e2a5a"), 1.5f);
    Fill(canvas, Grow(text, 9), Hex("#ffffff"), 1.5f);
    // Half the real ink height, which is less than half of height when the width of 560 is what
    // limits the word. The gradient thus spans the letters in full.
    const float h = outline.Size().y * 0.5f;
    Fill(canvas, text, Linear(centre - Vec2(0, h), centre + Vec2(0, h), top, bottom));
    InnerShade(canvas, text, Vec2(0, -5), 7, WithAlpha(Shade(bottom, -0.4f), 0.6f));
    // A gloss stripe across the top of the letters.
    Fill(
        canvas,
        Intersect(Grow(text, -4), RoundedBox(centre - Vec2(0, h * 0.55f), Vec2(600, h * 0.22f), 0)),
        Hex("#ffffff50"), 2.0f);
}

}  // namespace

Canvas Logo() {
    Canvas canvas(kWidth, kHeight);
    Tile(canvas);
    // At most 560 wide around x = 680, the word spans 400 to 960, plus 16 pixels of outline on
    // either side. It is painted after the tile and so lies on top where they meet.
    Word(canvas, "Double", Vec2(680, 170), 140, Hex("#ffd34a"), Hex("#ff7b2e"));
    Word(canvas, "drop", Vec2(660, 360), 150, Hex("#7fe6ff"), Hex("#3d7bff"));
    return canvas;
}

void AddLogo(std::vector<Resource>& out) {
    out.push_back({"Textures/UI/logo",
                   "splash wordmark: tilted orange 2048 tile with a falling blue drop, "
                   "\"Double\" in orange and \"drop\" in blue, white and navy outlines",
                   Texture(kWidth, kHeight, Logo)});
}

}  // namespace artgen
