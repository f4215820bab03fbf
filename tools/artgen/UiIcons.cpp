// The 128 × 128 glyph icons of the panels: white with a thin dark edge and a soft shadow, so
// they read on any button and can be tinted.
#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

constexpr int kSize = 128;
// The centre of the picture. y grows downwards, so a negative y offset is up.
constexpr Vec2 kC(64.0f, 64.0f);

// Each tooth reaches from 29 to 51 units from the centre, so it overlaps the disc of radius 33 and
// leaves no seam.
Shape Gear() {
    std::vector<Shape> parts{Circle(kC, 33)};
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * kTau / 8.0f;
        parts.push_back(RotateAbout(RoundedBox(kC + Vec2(0, -40), Vec2(10, 11), 3), kC, a));
    }
    return Subtract(Union(std::move(parts)), Circle(kC, 13));
}

Shape House() {
    const Shape roof =
        Union(Capsule(Vec2(18, 62), Vec2(64, 22), 9), Capsule(Vec2(64, 22), Vec2(110, 62), 9));
    const Shape body = Union(RoundedBox(Vec2(64, 80), Vec2(31, 28), 6),
                             Polygon({{33, 56}, {64, 30}, {95, 56}, {95, 70}, {33, 70}}));
    const Shape chimney = RoundedBox(Vec2(92, 32), Vec2(7, 12), 2);
    // The door ends at y = 112, below the body's edge at 108, so the cut is open at the bottom.
    return Subtract(Union({roof, body, chimney}), RoundedBox(Vec2(64, 96), Vec2(10, 16), 4));
}

Shape CircularArrow() {
    // The arc sweeps 290° and leaves a 70° gap centred on the top. The head sits at the -55° end,
    // and `ahead` is the tangent of decreasing angle, pointing up and left into the gap. The
    // head's base lies 4 units behind the end, so it overlaps the stroke.
    const float end = Radians(-55.0f);
    const Shape arc = Arc(kC + Vec2(0, 4), 34, 14, end, Radians(235.0f));
    const Vec2 p = kC + Vec2(0, 4) + 34.0f * Vec2(std::cos(end), std::sin(end));
    const Vec2 radial(std::cos(end), std::sin(end));
    const Vec2 ahead(radial.y, -radial.x);
    return Union(arc, Grow(Polygon({p + ahead * 18.0f, p + radial * 17.0f - ahead * 4.0f,
                                    p - radial * 17.0f - ahead * 4.0f}),
                           2.0f));
}

Shape Bag() {
    const Shape body = Polygon({{24, 46}, {104, 46}, {110, 108}, {18, 108}});
    // From 180° to 360° is the upper half of the circle, as y points down. Its ends at y = 48 sink
    // into the body.
    const Shape handle = Arc(Vec2(64, 48), 20, 9, Radians(180), Radians(360));
    return Subtract(Union(Grow(body, 4), handle), Circle(Vec2(64, 76), 0.1f));
}

Shape LeftArrow() {
    return Union({Capsule(Vec2(34, 64), Vec2(100, 64), 10), Capsule(Vec2(30, 64), Vec2(60, 34), 10),
                  Capsule(Vec2(30, 64), Vec2(60, 94), 10)});
}

Shape Cross() {
    return Union(Capsule(Vec2(36, 36), Vec2(92, 92), 11), Capsule(Vec2(92, 36), Vec2(36, 92), 11));
}

// With direction 1 the tip is at x = 48 and the ends at 78, so it points left; -1 mirrors it to 80
// and 50.
Shape Chevron(float direction) {
    const float tip = 64.0f - direction * 16.0f, back = 64.0f + direction * 14.0f;
    return Union(Capsule(Vec2(back, 28), Vec2(tip, 64), 12),
                 Capsule(Vec2(tip, 64), Vec2(back, 100), 12));
}

Shape Padlock() {
    // Arc takes the full stroke width and Capsule a radius, so 11 and 5.5 match. The legs stand at
    // 64 ± 21, below the arc's ends, and run to y = 62, inside the body that starts at 56.
    const Shape shackle = Union({Arc(Vec2(64, 48), 21, 11, Radians(180), Radians(360)),
                                 Capsule(Vec2(43, 48), Vec2(43, 62), 5.5f),
                                 Capsule(Vec2(85, 48), Vec2(85, 62), 5.5f)});
    const Shape body = RoundedBox(Vec2(64, 84), Vec2(35, 28), 9);
    const Shape keyhole =
        Union(Circle(Vec2(64, 79), 7), RoundedBox(Vec2(64, 90), Vec2(3.5f, 9), 2));
    return Subtract(Union(shackle, body), keyhole);
}

Shape VideoCamera() {
    const Shape body = RoundedBox(Vec2(54, 64), Vec2(36, 28), 10);
    // The triangle's tip only touches the body's right edge at x = 90; growing it by 3 makes the
    // two overlap.
    const Shape lens = Grow(Polygon({{90, 64}, {114, 44}, {114, 84}}), 3);
    const Shape play = Grow(Polygon({{44, 50}, {44, 78}, {68, 64}}), 1.5f);
    return Subtract(Union(body, lens), play);
}

Shape Tick() {
    return Union(Capsule(Vec2(28, 66), Vec2(52, 90), 11), Capsule(Vec2(52, 90), Vec2(102, 38), 11));
}

// The order matters: the grown glyph is painted before the white one, which covers all of it but a
// rim 2.5 wide. Glyphs need room for that rim and the shadow within the canvas.
Canvas Icon(const Shape& glyph) {
    Canvas canvas(kSize, kSize);
    Shadow(canvas, glyph, Vec2(0, 4), 4, Hex("#10142050"));
    Fill(canvas, Grow(glyph, 2.5f), Hex("#1a203040"));
    Fill(canvas, glyph, Linear(Vec2(0, 20), Vec2(0, 108), Hex("#ffffff"), Hex("#eef1f7")));
    return canvas;
}

struct IconEntry {
    const char* name;
    const char* shows;
    Shape (*glyph)();
};

// The chevron lambdas capture nothing, so they convert to the plain function pointer and fix the
// direction.
const IconEntry kIcons[] = {
    {"icon_settings", "gear", Gear},
    {"icon_home", "house with a chimney and a door", House},
    {"icon_restart", "circular arrow", CircularArrow},
    {"icon_shop", "shopping bag", Bag},
    {"icon_back", "arrow pointing left", LeftArrow},
    {"icon_close", "cross", Cross},
    {"icon_left", "chevron pointing left", [] { return Chevron(1.0f); }},
    {"icon_right", "chevron pointing right", [] { return Chevron(-1.0f); }},
    {"icon_lock", "padlock", Padlock},
    {"icon_video", "video camera with a play mark (watch an advert)", VideoCamera},
    {"icon_check", "tick", Tick},
};

}  // namespace

// The drawing callback refers to the entry in the static table, not to a local copy, so it stays
// valid after this function returns. Looping by value would break that.
void AddUiIcons(std::vector<Resource>& out) {
    for (const IconEntry& icon : kIcons)
        out.push_back({std::string("Textures/UI/") + icon.name,
                       std::string("white icon: ") + icon.shows,
                       Texture(kSize, kSize, [&icon] { return Icon(icon.glyph()); })});
}

}  // namespace artgen
