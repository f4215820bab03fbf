// The shop's art: the title ribbon, the cell card with its lock and selection frame, the page
// dots, the frame of the preview window and the coin stack of the gold button.
#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

// A flat ribbon with folded tails behind its ends, for the shop's title.
Canvas Ribbon() {
    Canvas canvas(512, 160);
    const float y = 76.0f;
    const Shape band = RoundedBox(Vec2(256, y), Vec2(200, 46), 14);
    const Shape tails =
        Union(Polygon({{12, y - 22}, {90, y - 22}, {90, y + 58}, {12, y + 58}, {38, y + 18}}),
              Polygon({{500, y - 22}, {422, y - 22}, {422, y + 58}, {500, y + 58}, {474, y + 18}}));
    const Shape folds = Union(Polygon({{58, y + 42}, {90, y + 42}, {90, y + 58}}),
                              Polygon({{454, y + 42}, {422, y + 42}, {422, y + 58}}));
    Shadow(canvas, Union(band, tails), Vec2(0, 7), 9, Hex("#10142048"));
    Fill(canvas, tails, Hex("#6a4fd0"), 1.5f);
    InnerShade(canvas, tails, Vec2(0, 4), 6, Hex("#ffffff40"));
    Fill(canvas, folds, Hex("#3d2a86"), 1.5f);
    Fill(canvas, band, Linear(Vec2(0, y - 46), Vec2(0, y + 46), Hex("#a58bff"), Hex("#7b5cf0")),
         1.5f);
    InnerShade(canvas, band, Vec2(0, -6), 8, Hex("#4b33a890"));
    InnerShade(canvas, band, Vec2(0, 5), 5, Hex("#ffffff80"));
    Fill(canvas, Outline(Grow(band, -8), 2.5f), Hex("#ffffff50"));
    return canvas;
}

constexpr Vec2 kCellCentre(128, 134);
constexpr Vec2 kCellHalf(112, 118);

Shape CellCard() {
    return RoundedBox(kCellCentre, kCellHalf, 34);
}

// The card every item sits on: a soft lavender tile with a lip, like the buttons but quieter.
Canvas Cell() {
    Canvas canvas(256, 272);
    const Shape card = CellCard();
    Shadow(canvas, Translate(card, Vec2(0, 6)), Vec2(0, 3), 7, Hex("#10142040"));
    Fill(canvas, Translate(card, Vec2(0, 6)), Hex("#b9b2dc"));
    Fill(canvas, card,
         Linear(kCellCentre - Vec2(0, 118), kCellCentre + Vec2(0, 118), Hex("#ffffff"),
                Hex("#ebe7fb")));
    InnerShade(canvas, card, Vec2(0, -5), 10, Hex("#c9c2ea90"));
    Fill(canvas, Outline(Grow(card, -7), 2.0f), Hex("#f6f4ffd0"));
    return canvas;
}

// Laid over a cell that is not owned yet: a frosted cover with a padlock. What lies under it
// stays hidden, since a purchase picks the item at random.
Canvas Lock() {
    Canvas canvas(256, 272);
    const Shape card = CellCard();
    Fill(canvas, card,
         Linear(kCellCentre - Vec2(0, 118), kCellCentre + Vec2(0, 118), Hex("#8f96b8f0"),
                Hex("#6b7296f0")));
    InnerShade(canvas, card, Vec2(0, 6), 12, Hex("#3a405ca0"));
    Fill(canvas, Outline(Grow(card, -7), 2.0f), Hex("#ffffff40"));
    const Vec2 c = kCellCentre + Vec2(0, 14);
    const Shape shackle = Union({Arc(c - Vec2(0, 24), 26, 13, Radians(180), Radians(360)),
                                 Capsule(c + Vec2(-26, -24), c + Vec2(-26, -6), 6.5f),
                                 Capsule(c + Vec2(26, -24), c + Vec2(26, -6), 6.5f)});
    const Shape body = RoundedBox(c + Vec2(0, 20), Vec2(42, 34), 11);
    const Shape keyhole =
        Union(Circle(c + Vec2(0, 14), 8), RoundedBox(c + Vec2(0, 27), Vec2(4, 11), 2));
    const Shape padlock = Union(shackle, body);
    Shadow(canvas, padlock, Vec2(0, 5), 5, Hex("#10142060"));
    Fill(canvas, shackle, Linear(c - Vec2(0, 56), c, Hex("#eef1f7"), Hex("#b9c0d2")));
    Fill(canvas, Subtract(body, keyhole),
         Linear(c - Vec2(0, 14), c + Vec2(0, 54), Hex("#ffd45c"), Hex("#f29a1f")));
    InnerShade(canvas, Subtract(body, keyhole), Vec2(0, -4), 6, Hex("#b8650f80"));
    InnerShade(canvas, body, Vec2(0, 4), 4, Hex("#fff3b0a0"));
    return canvas;
}

// Around the selected cell: a golden rim with a glow and a tick badge in the top right corner.
Canvas Selection() {
    Canvas canvas(288, 304);
    const Vec2 c(144, 152);
    const Shape rim = Outline(RoundedBox(c, Vec2(120, 126), 40), 10);
    Shadow(canvas, rim, Vec2(0.0f), 8, Hex("#ffcc3390"));
    Fill(canvas, rim, Linear(c - Vec2(120), c + Vec2(120), Hex("#fff0a0"), Hex("#f5a623")), 1.5f);
    InnerShade(canvas, rim, Vec2(0, 3), 3, Hex("#c2770f90"));
    const Vec2 badge(246, 46);
    const Shape disc = Circle(badge, 30);
    Shadow(canvas, disc, Vec2(0, 4), 5, Hex("#10142060"));
    Fill(canvas, disc,
         Linear(badge - Vec2(0, 30), badge + Vec2(0, 30), Hex("#8ee85a"), Hex("#3fae2c")));
    InnerShade(canvas, disc, Vec2(0, -3), 5, Hex("#2f8f2a90"));
    Fill(canvas, Outline(disc, 4), Hex("#ffffff"));
    const Shape tick = Union(Capsule(badge + Vec2(-14, 1), badge + Vec2(-4, 11), 5.5f),
                             Capsule(badge + Vec2(-4, 11), badge + Vec2(15, -10), 5.5f));
    Fill(canvas, tick, Hex("#ffffff"));
    return canvas;
}

// The page toggles: a quiet grey dot, and the current page's bright orange one.
Canvas Dot(bool on) {
    Canvas canvas(64, 64);
    const Shape dot = Circle(Vec2(32, 31), on ? 24.0f : 18.0f);
    Shadow(canvas, dot, Vec2(0, 3), 4, Hex("#10142050"));
    if (on) {
        Fill(canvas, dot, Linear(Vec2(0, 8), Vec2(0, 56), Hex("#ffc24d"), Hex("#ff8a1f")));
        InnerShade(canvas, dot, Vec2(0, -3), 5, Hex("#c95b0e90"));
        Fill(canvas, Ellipse(Vec2(26, 22), Vec2(9, 5)), Hex("#ffffff90"), 3.0f);
    } else {
        Fill(canvas, dot, Hex("#b3b9cc"));
        InnerShade(canvas, dot, Vec2(0, 3), 5, Hex("#7a839680"));
    }
    Fill(canvas, Outline(dot, 3.0f), Hex("#ffffff"));
    return canvas;
}

// The window of the 3D preview: a white rim with a soft inner shadow; the middle stays clear.
Canvas StageFrame() {
    Canvas canvas(128, 128);
    const Shape outer = RoundedBox(Vec2(64, 64), Vec2(62), 30);
    const Shape inner = RoundedBox(Vec2(64, 64), Vec2(50), 20);
    const Shape rim = Subtract(outer, inner);
    Fill(canvas, rim, Linear(Vec2(0, 2), Vec2(0, 126), Hex("#ffffff"), Hex("#e3e9f3")));
    // The picture looks sunk into the panel: a shade falls on it from the rim's top.
    PaintField(canvas, Vec2(0), Vec2(128), inner, 12.0f, [&](float d, Vec2 p) {
        if (d > 0.0f) return Color{0, 0, 0, 0};
        const float depth = std::min(-d / 12.0f, 1.0f);
        const float top = std::clamp((70.0f - p.y) / 60.0f, 0.3f, 1.0f);
        return WithAlpha(Hex("#1a2440"), 0.35f * (1.0f - depth) * top);
    });
    Fill(canvas, Outline(inner, 2.0f), Hex("#c6cfdf"));
    Fill(canvas, Outline(outer, 2.0f), Hex("#d5dcea"));
    return canvas;
}

// Three coins piled up, for the button that adds gold.
Canvas CoinStack() {
    Canvas canvas(128, 128);
    Shadow(canvas, Ellipse(Vec2(64, 116), Vec2(46, 7)), Vec2(0.0f), 5.0f, Hex("#1a203048"));
    auto coin = [&](Vec2 at) {
        const Shape edge = Ellipse(at + Vec2(0, 8), Vec2(40, 16));
        const Shape top = Ellipse(at, Vec2(40, 16));
        Fill(canvas, Union(edge, RoundedBox(at + Vec2(0, 4), Vec2(40, 4), 0)), Hex("#c9751a"));
        Fill(canvas, top,
             Linear(at - Vec2(40, 0), at + Vec2(40, 0), Hex("#ffe27a"), Hex("#f4a21f")));
        InnerShade(canvas, top, Vec2(0, -2), 4, Hex("#fff3b0c0"));
        Fill(canvas, Outline(Ellipse(at, Vec2(28, 10)), 2.5f), Hex("#d9861cb0"));
    };
    coin(Vec2(64, 96));
    coin(Vec2(60, 76));
    coin(Vec2(68, 56));
    // One coin standing on the pile, face on.
    const Vec2 c(70, 34);
    const Shape rim = Circle(c, 26);
    Fill(canvas, Translate(rim, Vec2(0, 3)), Hex("#c9751a"));
    Fill(canvas, rim, Linear(c - Vec2(20), c + Vec2(20), Hex("#ffe27a"), Hex("#f4a21f")));
    const Shape face = Circle(c, 19);
    Fill(canvas, face, Linear(c - Vec2(14), c + Vec2(14), Hex("#f7b52c"), Hex("#ffd85c")));
    InnerShade(canvas, face, Vec2(0, 3), 4, Hex("#b8650f70"));
    Fill(canvas, Grow(Star(c, 12, 5.5f, 5), 1.0f), Hex("#fff6c4"), 1.2f);
    FillNear(canvas, Vec2(54, 18), 8, Star(Vec2(54, 18), 8, 1.6f, 4), Hex("#ffffffe8"));
    return canvas;
}

}  // namespace

void AddShopArt(std::vector<Resource>& out) {
    out.push_back({"Textures/UI/shop_ribbon", "shop title ribbon: violet band with folded tails",
                   Texture(512, 160, Ribbon)});
    out.push_back({"Textures/UI/shop_cell", "shop cell: soft lavender rounded card with a lip",
                   Texture(256, 272, Cell)});
    out.push_back({"Textures/UI/shop_lock",
                   "cover of a cell not owned yet: frosted slate card with a gold padlock",
                   Texture(256, 272, Lock)});
    out.push_back({"Textures/UI/shop_select",
                   "selection frame of a shop cell: glowing golden rim, green tick badge top right",
                   Texture(288, 304, Selection)});
    out.push_back({"Textures/UI/page_dot", "page toggle, other page: small grey dot, white rim",
                   Texture(64, 64, [] { return Dot(false); })});
    out.push_back({"Textures/UI/page_dot_on", "page toggle, current page: orange dot, white rim",
                   Texture(64, 64, [] { return Dot(true); })});
    out.push_back({"Textures/UI/stage_frame",
                   "frame of the shop's 3D preview: white rounded rim, clear middle with a soft "
                   "inner shadow",
                   Texture(128, 128, StageFrame, glm::ivec4(48, 48, 48, 48))});
    out.push_back({"Textures/UI/coin_stack", "three gold coins piled up under a standing coin",
                   Texture(128, 128, CoinStack)});
}

}  // namespace artgen
