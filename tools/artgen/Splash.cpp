// The splash picture: the home screen's sky with soft clouds, the wordmark in the middle, a
// pair of equal balls falling towards each other above it and a merged pile below. Everything
// that matters sits in the middle band, so a landscape screen that crops the top and bottom
// still shows the whole wordmark.
#include "tools/artgen/Catalogue.h"
#include "tools/artgen/LevelColours.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/NumberBadges.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

constexpr int kWidth = 720, kHeight = 1280;

void Sky(Canvas& canvas) {
    Wash(canvas, Linear(Vec2(0, 0), Vec2(0, kHeight),
                        {{0.0f, Hex("#c4e9ff")}, {0.55f, Hex("#8fd3ff")}, {1.0f, Hex("#7cc7f7")}}));
    // A soft glow behind the wordmark.
    Fill(canvas, Circle(Vec2(kWidth * 0.5f, 640), 420),
         Radial(Vec2(kWidth * 0.5f, 640), 420,
                {{0.0f, Hex("#ffffff70")}, {0.6f, Hex("#ffffff28")}, {1.0f, Hex("#ffffff00")}}),
         2.0f);
}

void Cloud(Canvas& canvas, Vec2 at, float size) {
    const Shape puff = Union(
        {Circle(at + Vec2(-0.9f, 0.15f) * size, 0.55f * size),
         Circle(at + Vec2(-0.2f, -0.25f) * size, 0.75f * size),
         Circle(at + Vec2(0.6f, -0.05f) * size, 0.6f * size),
         RoundedBox(at + Vec2(-0.1f, 0.35f) * size, Vec2(1.25f, 0.32f) * size, 0.32f * size)});
    Shadow(canvas, puff, Vec2(0, 10), 12, Hex("#4a90c030"));
    Fill(canvas, puff,
         Linear(at - Vec2(0, size), at + Vec2(0, size), Hex("#ffffff"), Hex("#e4f4ff")), 2.0f);
}

// A glossy numbered ball, drawn flat so its number reads the right way round.
void Ball(Canvas& canvas, Vec2 at, float radius, int level) {
    const Shape ball = Circle(at, radius);
    const Color colour = LevelColour(level);
    Shadow(canvas, ball, Vec2(0, radius * 0.12f), radius * 0.12f, Hex("#10204050"));
    Fill(canvas, Grow(ball, 5), Hex("#1e2a5a"), 1.5f);
    Fill(canvas, ball,
         Radial(at - Vec2(radius * 0.35f, radius * 0.4f), radius * 1.6f,
                {{0.0f, Shade(colour, 0.35f)}, {0.55f, colour}, {1.0f, Shade(colour, -0.35f)}}),
         1.5f);
    Fill(canvas, Ellipse(at - Vec2(radius * 0.38f, radius * 0.52f), Vec2(0.3f, 0.16f) * radius),
         Hex("#ffffffa0"), 3.0f);
    const float badge = radius * 1.15f;
    canvas.Place(SharedBadge(level), at - Vec2(badge * 0.5f), Vec2(badge));
}

// Speed lines above a falling ball.
void Trail(Canvas& canvas, Vec2 at, float radius) {
    for (int i = -1; i <= 1; ++i) {
        const float x = at.x + static_cast<float>(i) * radius * 0.45f;
        const float length = radius * (i == 0 ? 1.1f : 0.75f);
        Fill(canvas,
             Capsule(Vec2(x, at.y - radius * 1.25f - length), Vec2(x, at.y - radius * 1.25f), 6),
             Hex("#ffffff90"), 2.0f);
    }
}

Canvas SplashPicture() {
    Canvas canvas(kWidth, kHeight);
    Sky(canvas);
    Scatter scatter(5150);
    const Vec2 clouds[] = {{130, 150}, {600, 90}, {560, 380}, {110, 1010}, {620, 1150}};
    for (const Vec2& at : clouds)
        Cloud(canvas, at + Vec2(scatter.Range(-20, 20), scatter.Range(-15, 15)),
              scatter.Range(60, 85));

    // Two equal balls on their way down, about to merge.
    Trail(canvas, Vec2(250, 300), 62);
    Ball(canvas, Vec2(250, 300), 62, 3);
    Trail(canvas, Vec2(470, 250), 62);
    Ball(canvas, Vec2(470, 250), 62, 3);

    // The wordmark, across the middle.
    canvas.Place(Logo(), Vec2(40, 640 - 160), Vec2(640, 320));

    // The pile they land on.
    Ball(canvas, Vec2(205, 1080), 92, 5);
    Ball(canvas, Vec2(505, 1085), 86, 4);
    Ball(canvas, Vec2(355, 948), 100, 6);
    return canvas;
}

}  // namespace

void AddSplash(std::vector<Resource>& out) {
    out.push_back({"Textures/UI/splash",
                   "splash picture, portrait: sky with soft clouds, the wordmark across the "
                   "middle, two falling 8 balls above it and a pile of 16, 32 and 64 balls below",
                   Texture(kWidth, kHeight, SplashPicture)});
}

}  // namespace artgen
