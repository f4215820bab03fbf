// The art of the dial, props and settings screens and the HUD's additions: the "free" mark
// (shown wherever a rewarded advert would be on a phone: the desktop grants at once), a tintable
// disc, the prop-pack, dial, vibration and sound icons, the dial's panel frame, the pack cell and
// the selection frame.
#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Font.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

constexpr Vec2 kC(64.0f, 64.0f);

// A green rounded tag with "FREE" in white.
Canvas FreeMark() {
    Canvas canvas(128, 80);
    const Vec2 c(64, 38);
    const Shape tag = RoundedBox(c, Vec2(58, 30), 18);
    Shadow(canvas, tag, Vec2(0, 3), 4, Hex("#10142060"));
    Fill(canvas, Grow(tag, 3.0f), Hex("#ffffff"));
    Fill(canvas, tag, Linear(c - Vec2(0, 30), c + Vec2(0, 30), Hex("#7be36a"), Hex("#2fae3c")));
    const TextStyle style = FitText("FREE", Vec2(96, 36), 44.0f);
    const Shape text = TextShape(Font::Bold().Layout("FREE", style), c, 8.0f);
    Fill(canvas, Translate(text, Vec2(0, 2)), Hex("#1b6b2a90"));
    Fill(canvas, text, Hex("#ffffff"));
    return canvas;
}

// White so the game tints it with a level's colour.
Canvas Disc() {
    Canvas canvas(128, 128);
    const Shape disc = Circle(Vec2(64, 62), 54);
    Shadow(canvas, disc, Vec2(0, 4), 5, Hex("#10142050"));
    Fill(canvas, disc, Linear(Vec2(0, 8), Vec2(0, 116), Hex("#ffffff"), Hex("#dfe4ee")));
    InnerShade(canvas, disc, Vec2(0, -4), 6, Hex("#8a93a860"));
    return canvas;
}

Canvas Icon(const Shape& glyph) {
    Canvas canvas(128, 128);
    Shadow(canvas, glyph, Vec2(0, 4), 4, Hex("#10142050"));
    Fill(canvas, Grow(glyph, 2.5f), Hex("#1a203040"));
    Fill(canvas, glyph, Linear(Vec2(0, 20), Vec2(0, 108), Hex("#ffffff"), Hex("#eef1f7")));
    return canvas;
}

// A gift box: the prop packs.
Shape Gift() {
    const Shape box = RoundedBox(Vec2(64, 80), Vec2(38, 28), 5);
    const Shape lid = RoundedBox(Vec2(64, 50), Vec2(44, 10), 4);
    const Shape bows = Union(Circle(Vec2(50, 30), 12), Circle(Vec2(78, 30), 12));
    const Shape ribbon = Union(RoundedBox(Vec2(64, 72), Vec2(6, 38), 1), Circle(Vec2(64, 34), 6));
    return Subtract(Union({box, lid, bows}), Subtract(ribbon, Circle(Vec2(64, 34), 3)));
}

// A small wheel with a pointer: the dial button.
Shape Wheel() {
    std::vector<Shape> parts{Outline(Circle(kC + Vec2(0, 6), 40), 9)};
    for (int i = 0; i < 3; ++i) {
        const float a = float(i) * kPi / 3.0f;
        const Vec2 d(std::cos(a), std::sin(a));
        parts.push_back(Capsule(kC + Vec2(0, 6) - d * 36.0f, kC + Vec2(0, 6) + d * 36.0f, 4));
    }
    parts.push_back(Grow(Polygon({{52, 6}, {76, 6}, {64, 26}}), 3));
    return Union(std::move(parts));
}

// A phone with two shake marks each side: vibration.
Shape Vibrate() {
    const Shape phone = Subtract(RoundedBox(kC, Vec2(20, 36), 7), RoundedBox(kC, Vec2(12, 26), 2));
    std::vector<Shape> parts{phone};
    for (float side : {-1.0f, 1.0f}) {
        parts.push_back(Capsule(kC + Vec2(side * 32, -16), kC + Vec2(side * 32, 16), 4));
        parts.push_back(Capsule(kC + Vec2(side * 44, -10), kC + Vec2(side * 44, 10), 4));
    }
    return Union(std::move(parts));
}

// A speaker with two sound waves.
Shape Speaker() {
    const Shape body = Union(RoundedBox(Vec2(38, 64), Vec2(12, 15), 3),
                             Grow(Polygon({{40, 56}, {64, 32}, {64, 96}, {40, 72}}), 3));
    const Shape waves = Union(Arc(Vec2(66, 64), 20, 8, Radians(-50), Radians(50)),
                              Arc(Vec2(66, 64), 38, 8, Radians(-50), Radians(50)));
    return Union(body, waves);
}

// The dial's panel: a violet board with a gold rim and a darker header band.
Canvas DialFrame() {
    Canvas canvas(256, 256);
    const Vec2 c(128, 124);
    const Shape panel = RoundedBox(c, Vec2(110), 44);
    Shadow(canvas, panel, Vec2(0, 8), 14, Hex("#10142060"));
    Fill(canvas, panel, Linear(c - Vec2(0, 110), c + Vec2(0, 110), Hex("#ffd36b"), Hex("#e8961e")));
    const Shape inner = Grow(panel, -10);
    Fill(canvas, inner, Linear(c - Vec2(0, 100), c + Vec2(0, 100), Hex("#7a4fd6"), Hex("#4b2f9e")));
    InnerShade(canvas, inner, Vec2(0, 6), 10, Hex("#1c0f4870"));
    return canvas;
}

// A pack cell: a pale rounded card with a soft rim.
Canvas Cell() {
    Canvas canvas(128, 128);
    const Vec2 c(64, 62);
    const Shape card = RoundedBox(c, Vec2(56), 26);
    Shadow(canvas, card, Vec2(0, 4), 6, Hex("#10142040"));
    Fill(canvas, card, Linear(c - Vec2(0, 56), c + Vec2(0, 56), Hex("#fffaf0"), Hex("#ffe9c2")));
    InnerShade(canvas, card, Vec2(0, -4), 6, Hex("#d9a55a60"));
    Fill(canvas, Outline(Grow(card, -5), 2.0f), Hex("#f3d39a"));
    return canvas;
}

// The frame round the selected cell: a thick gold outline, clear inside.
Canvas SelectionFrame() {
    Canvas canvas(128, 128);
    const Shape frame = Outline(RoundedBox(Vec2(64), Vec2(54), 28), 9);
    Shadow(canvas, frame, Vec2(0, 2), 4, Hex("#10142050"));
    Fill(canvas, frame, Linear(Vec2(0, 8), Vec2(0, 120), Hex("#fff09a"), Hex("#f0a326")));
    return canvas;
}

}  // namespace

void AddPanelArt(std::vector<Resource>& out) {
    out.push_back({"Textures/UI/mark_free",
                   "green \"FREE\" tag: what a rewarded path gives on the desktop, at once",
                   Texture(128, 80, FreeMark)});
    out.push_back({"Textures/UI/disc", "white disc with a soft shadow, tinted at run time",
                   Texture(128, 128, Disc)});
    out.push_back({"Textures/UI/icon_pack", "white icon: gift box (prop packs)",
                   Texture(128, 128, [] { return Icon(Gift()); })});
    out.push_back({"Textures/UI/icon_dial", "white icon: small wheel under a pointer",
                   Texture(128, 128, [] { return Icon(Wheel()); })});
    out.push_back({"Textures/UI/icon_vibrate", "white icon: phone with shake marks",
                   Texture(128, 128, [] { return Icon(Vibrate()); })});
    out.push_back({"Textures/UI/icon_sound", "white icon: speaker with two sound waves",
                   Texture(128, 128, [] { return Icon(Speaker()); })});
    out.push_back({"Textures/UI/panel_dial",
                   "lucky dial's panel: violet board in a gold rim with a drop shadow",
                   Texture(256, 256, DialFrame, glm::ivec4(72, 72, 72, 72))});
    out.push_back({"Textures/UI/cell", "prop-pack cell: pale cream card with a soft gold rim",
                   Texture(128, 128, Cell, glm::ivec4(40, 40, 40, 40))});
    out.push_back({"Textures/UI/frame_select",
                   "selection frame: thick gold rounded outline, clear inside",
                   Texture(128, 128, SelectionFrame, glm::ivec4(40, 40, 40, 40))});
}

}  // namespace artgen
