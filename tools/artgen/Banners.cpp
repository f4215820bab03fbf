// The result banners: an arched ribbon with folded tails and a big outlined caption.
#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Font.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

constexpr int kWidth = 512, kHeight = 256;
constexpr float kMid = kWidth * 0.5f;

// The first four colours' order matters, as the looks below fill this struct by position: top and
// bottom shade the band, tail also gives the darker folds, and outline rims the caption only.
struct BannerLook {
    const char* caption;
    Color top, bottom, tail, outline;
    bool stars;
    bool confetti;
};

// Bends a flat design into an arch: the ends sit lower than the middle.
Shape Arched(Shape s) {
    // Bends by moving the sample point, not the shape: looking 34 * u * u higher in the flat
    // design makes it appear that much lower. The middle stays put, x = 128 (u = -0.5) drops 8.5
    // px and the canvas edges drop 34. The shape is moved into the lambda because the result
    // outlives the parameter.
    return [s = std::move(s)](Vec2 p) {
        const float u = (p.x - kMid) / kMid;
        return s(Vec2(p.x, p.y - 34.0f * u * u));
    };
}

// Paints from back to front, so the order of the fills decides what covers what: tails, folds,
// band, caption, then stars or confetti.
Canvas Banner(const BannerLook& look) {
    Canvas canvas(kWidth, kHeight);
    const float y = 136.0f;
    const Shape band = Arched(RoundedBox(Vec2(kMid, y), Vec2(196, 46), 12));
    // The fifth point of each polygon cuts the notch, halfway down the tail's outer edge. The
    // right tail mirrors the left about kMid: each x becomes 512 - x, so 14 pairs with 498.
    const Shape tails = Arched(Union(
        Polygon({{14, y - 18}, {92, y - 18}, {92, y + 62}, {14, y + 62}, {40, y + 22}}),
        Polygon({{498, y - 18}, {420, y - 18}, {420, y + 62}, {498, y + 62}, {472, y + 22}})));
    const Shape folds = Arched(Union(Polygon({{60, y + 46}, {92, y + 46}, {92, y + 62}}),
                                     Polygon({{452, y + 46}, {420, y + 46}, {420, y + 62}})));
    // One shadow for the union, so it does not darken twice where band and tails overlap.
    Shadow(canvas, Union(band, tails), Vec2(0, 8), 10, Hex("#10142048"));
    Fill(canvas, tails, look.tail, 1.5f);
    InnerShade(canvas, tails, Vec2(0, 4), 6, Hex("#ffffff40"));
    Fill(canvas, folds, Shade(look.tail, -0.35f), 1.5f);
    // The gradient is not arched, so it runs past the flat bottom edge at y + 46: the arch lowers
    // the band's ends, at x = 60 and 452, by about 20 px.
    Fill(canvas, band, Linear(Vec2(0, y - 46), Vec2(0, y + 80), look.top, look.bottom), 1.5f);
    InnerShade(canvas, band, Vec2(0, -6), 8, WithAlpha(Shade(look.bottom, -0.3f), 0.6f));
    InnerShade(canvas, band, Vec2(0, 5), 5, Hex("#ffffff80"));
    Fill(canvas, Outline(Grow(band, -8), 2.5f), Hex("#ffffff50"));

    const TextStyle style = FitText(look.caption, Vec2(330, 58), 90.0f, 1.0f, 0.01f);
    const Shape text =
        Arched(TextShape(Font::Bold().Layout(look.caption, style), Vec2(kMid, y - 2), 14.0f));
    Shadow(canvas, text, Vec2(0, 5), 4, Hex("#10142060"));
    // The grown copy goes first; the caption painted over it leaves a 6 px rim.
    Fill(canvas, Grow(text, 6.0f), look.outline, 1.5f);
    Fill(canvas, text, Linear(Vec2(0, y - 30), Vec2(0, y + 30), Hex("#ffffff"), Hex("#fff2c8")));

    if (look.stars) {
        const struct {
            Vec2 at;
            float size;
        } stars[] = {{{kMid, 40}, 30}, {{kMid - 70, 54}, 20}, {{kMid + 70, 54}, 20}};
        for (const auto& s : stars) {
            const Shape star = Grow(Star(s.at, s.size, s.size * 0.45f, 5), 3.0f);
            Fill(canvas, Grow(star, 4.0f), Hex("#c26a10"));
            Fill(canvas, star,
                 Linear(s.at - Vec2(0, s.size), s.at + Vec2(0, s.size), Hex("#fff6b0"),
                        Hex("#ffc02a")));
        }
    }
    if (look.confetti) {
        Scatter scatter(83);
        const Color colours[] = {Hex("#ff5d8f"), Hex("#ffd23f"), Hex("#3fd0ff"), Hex("#7ee26b"),
                                 Hex("#b46dff")};
        // 26 pieces over five colours: the first colour comes up six times, the others five.
        for (int i = 0; i < 26; ++i) {
            const Vec2 at(scatter.Range(20, kWidth - 20), scatter.Range(8, 70));
            const Vec2 dir = Rotate(Vec2(6, 0), scatter.Range(0, kTau));
            // A piece reaches 6 + 3.5 = 9.5 px from its centre, which the 12 given to FillNear
            // must exceed or its ends could be cut.
            FillNear(canvas, at, 12, Capsule(at - dir, at + dir, 3.5f), colours[i % 5]);
        }
    }
    return canvas;
}

const BannerLook kVictory{"VICTORY!",     Hex("#ffcf4a"), Hex("#ff8a1f"), Hex("#e0561c"),
                          Hex("#b8430f"), true,           false};
const BannerLook kFailure{"GAME OVER",    Hex("#9fb3d6"), Hex("#5f72a0"), Hex("#47557d"),
                          Hex("#323d5e"), false,          false};
const BannerLook kWin{
    "YOU WIN!", Hex("#7fe08a"), Hex("#23b38a"), Hex("#178a70"), Hex("#0f6b57"), false, true};

}  // namespace

void AddBanners(std::vector<Resource>& out) {
    out.push_back({"Textures/UI/banner_victory",
                   "orange arched ribbon \"VICTORY!\" under three gold stars",
                   Texture(kWidth, kHeight, [] { return Banner(kVictory); })});
    out.push_back({"Textures/UI/banner_failure", "slate-blue arched ribbon \"GAME OVER\"",
                   Texture(kWidth, kHeight, [] { return Banner(kFailure); })});
    out.push_back({"Textures/UI/banner_win", "green arched ribbon \"YOU WIN!\" with confetti",
                   Texture(kWidth, kHeight, [] { return Banner(kWin); })});
}

}  // namespace artgen
