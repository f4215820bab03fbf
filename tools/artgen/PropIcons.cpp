// The 128 × 128 icons of the coin and the two prop balls.
#include "tools/artgen/PropIcons.h"
#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

constexpr int kSize = 128;
// Two pixels above the middle, which leaves more room below for the shadows.
constexpr Vec2 kCentre(64.0f, 62.0f);

// Must be painted before the object, which then covers the part of the shadow behind it.
void GroundShadow(Canvas& canvas, float width) {
    Shadow(canvas, Ellipse(Vec2(64, 118), Vec2(width, 6)), Vec2(0.0f), 5.0f, Hex("#1a203048"));
}

void Glint(Canvas& canvas, Vec2 at, float size) {
    // `size` is both the star's outer radius and the bound given to FillNear, so the two must
    // change together.
    FillNear(canvas, at, size, Star(at, size, size * 0.2f, 4), Hex("#ffffffe8"));
}

Canvas Coin() {
    Canvas canvas(kSize, kSize);
    GroundShadow(canvas, 40);
    const Shape rim = Circle(kCentre, 54);
    // The darker copy, 4 pixels lower, stays visible only under the rim and reads as the coin's
    // thickness.
    Fill(canvas, Translate(rim, Vec2(0, 4)), Hex("#c9751a"));
    Fill(canvas, rim,
         Linear(kCentre - Vec2(40), kCentre + Vec2(40), Hex("#ffe27a"), Hex("#f4a21f")));
    const Shape face = Circle(kCentre, 42);
    Fill(canvas, face,
         Linear(kCentre - Vec2(30), kCentre + Vec2(30), Hex("#f7b52c"), Hex("#ffd85c")));
    // The face is sunk into the rim: shade at its top, light at its bottom.
    InnerShade(canvas, face, Vec2(0, 5), 7, Hex("#b8650f70"));
    InnerShade(canvas, face, Vec2(0, -4), 5, Hex("#fff3b0a0"));
    // The tips reach about 29 pixels from the centre, so the star and its copy 3 pixels lower stay
    // on the face of radius 42.
    const Shape star = Grow(Star(kCentre, 27, 12, 5), 2.0f);
    Fill(canvas, Translate(star, Vec2(0, 3)), Hex("#c07012b0"), 1.5f);
    Fill(canvas, star,
         Linear(kCentre - Vec2(0, 27), kCentre + Vec2(0, 27), Hex("#fff6c4"), Hex("#ffcf45")));
    // Gloss across the upper left of the rim.
    Fill(canvas, Intersect(Outline(Circle(kCentre, 48), 7), Circle(kCentre + Vec2(-30, -30), 42)),
         Hex("#ffffff80"), 2.0f);
    Glint(canvas, Vec2(34, 30), 10);
    return canvas;
}

// The smoke ball: a cluster of puffs curling into a ball.
Canvas SmokeBall() {
    Canvas canvas(kSize, kSize);
    GroundShadow(canvas, 36);
    std::vector<Shape> puffs{Circle(kCentre, 36)};
    for (int i = 0; i < 9; ++i) {
        const float a = float(i) * kTau / 9.0f + 0.3f;
        // Radii cycle through 17, 21 and 25. Bigger puffs sit closer in, which evens out the
        // outline: radius 17 is placed 32.9 out and reaches 49.9, radius 25 is placed 30.5 out and
        // reaches 55.5.
        const float r = 17.0f + 4.0f * float(i % 3);
        puffs.push_back(Circle(kCentre + Vec2(std::cos(a), std::sin(a)) * (38.0f - r * 0.3f), r));
    }
    // Joined into one shape so that the shadow and shading follow the outer outline and not each
    // puff. The move empties `puffs`.
    const Shape ball = Union(std::move(puffs));
    Shadow(canvas, ball, Vec2(0, 3), 4, Hex("#4a3d7a40"));
    Fill(canvas, ball,
         Radial(kCentre + Vec2(-22, -24), 100.0f,
                {{0.0f, Hex("#ffffff")}, {0.45f, Hex("#d9d3f2")}, {1.0f, Hex("#8c80b8")}}));
    // The offset up and to the left puts the shade on the lower right, opposite the white centre
    // of the gradient.
    InnerShade(canvas, ball, Vec2(-5, -6), 10, Hex("#5a4c8c50"));
    // Curls of smoke around the middle tell it is smoke, not a cloud.
    Fill(canvas, Arc(kCentre + Vec2(2, 4), 22, 7, Radians(150), Radians(390)), Hex("#ffffffb0"),
         1.5f);
    // Both curls sweep 240 degrees, and their gaps face nearly opposite ways, so they read as a
    // swirl and not as two rings.
    Fill(canvas, Arc(kCentre + Vec2(-2, 0), 10, 6, Radians(-20), Radians(220)), Hex("#ffffffc8"),
         1.5f);
    for (const auto& [at, r] : {std::pair{Vec2(104, 22), 9.0f}, std::pair{Vec2(116, 8), 5.0f},
                                std::pair{Vec2(22, 18), 6.0f}}) {
        // The bound is 2 pixels wider than the puff to leave room for its soft edge.
        FillNear(canvas, at, r + 2, Circle(at, r), Hex("#e6e1fad8"));
        InnerShade(canvas, Circle(at, r), Vec2(-2, -2), 3, Hex("#7d70a860"));
    }
    return canvas;
}

// The heavy ball: dark iron with a bright highlight and a gold star, and a lug on top.
Canvas HeavyBall() {
    Canvas canvas(kSize, kSize);
    GroundShadow(canvas, 42);
    const Vec2 c = kCentre + Vec2(0, 6);
    // The lug, then its collar, then the ball: each later shape hides the joint of the one before.
    // The collar spans rows 17..31 and the ball starts at 20.
    const Shape lug = Outline(Circle(c - Vec2(0, 52), 12), 7);
    // Subtracting -12 moves right, so the gradient runs from (52, 4) to (76, 28).
    Fill(canvas, lug, Linear(c - Vec2(12, 64), c - Vec2(-12, 40), Hex("#9aa4b5"), Hex("#4a5262")));
    Fill(canvas, RoundedBox(c - Vec2(0, 44), Vec2(12, 7), 3), Hex("#5a6374"));
    const Shape ball = Circle(c, 48);
    Fill(canvas, ball,
         Radial(c + Vec2(-18, -20), 80.0f,
                {{0.0f, Hex("#8d97aa")}, {0.35f, Hex("#4c5466")}, {1.0f, Hex("#1b1f29")}}));
    // Here the shade colour is pale and the offset points down and right, so it lights the upper
    // left edge.
    InnerShade(canvas, ball, Vec2(6, 6), 8, Hex("#a8b4ca50"));
    const Shape star = Grow(Star(c + Vec2(2, 4), 25, 11, 5), 2.5f);
    Fill(canvas, Translate(star, Vec2(0, 3)), Hex("#0d1018a0"), 2.0f);
    Fill(canvas, star, Linear(c - Vec2(0, 22), c + Vec2(0, 28), Hex("#fff0a0"), Hex("#f3a91f")));
    InnerShade(canvas, star, Vec2(0, -2), 3, Hex("#b36a0e90"));
    // The 6-pixel soft edge turns the ellipse into a blurred highlight.
    Fill(canvas, Ellipse(c + Vec2(-20, -24), Vec2(13, 8)), Hex("#ffffff70"), 6.0f);
    Glint(canvas, c + Vec2(-24, -28), 7);
    return canvas;
}

}  // namespace

// These wrappers let other sources use drawings that are local to this one; each call paints a new
// canvas.
Canvas CoinIcon() {
    return Coin();
}
Canvas SmokeBallIcon() {
    return SmokeBall();
}
Canvas HeavyBallIcon() {
    return HeavyBall();
}

// Registers the same drawing functions that the wrappers call, so changing one alters both the
// texture and the pictures that reuse it.
void AddPropIcons(std::vector<Resource>& out) {
    out.push_back({"Textures/coin", "gold coin with an embossed star and a glint",
                   Texture(kSize, kSize, Coin)});
    out.push_back({"Textures/ShuffleBallIcon",
                   "smoke-ball prop: a puffy lavender smoke ball with white curls",
                   Texture(kSize, kSize, SmokeBall)});
    out.push_back({"Textures/JokerBallIcon",
                   "heavy-ball prop: a dark iron ball with a lug and a gold star",
                   Texture(kSize, kSize, HeavyBall)});
}

}  // namespace artgen
