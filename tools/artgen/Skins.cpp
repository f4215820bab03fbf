/*
 * Paints tall background pictures in code and offers them as a list of skins, as finished pictures
 * and as texture resources. Each painter starts from a fresh canvas and works from back to front,
 * so the order of its calls decides what covers what. Scattered details draw their numbers from
 * one running sequence per picture, so adding or removing a draw moves the details after it.
 * SkinPicture runs a painter once and keeps the result, and AddSkins hands out copies of it with
 * faded ends.
 */
#include "tools/artgen/Skins.h"

#include <array>
#include <mutex>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Landscape.h"
#include "tools/artgen/Noise.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

constexpr float kW = kSkinWidth, kH = kSkinHeight;

// Stops are fractions of the picture's height, 0 at the top and 1 at the bottom. The wash covers
// the whole canvas with opaque colours, so it has to come before anything else.
void Sky(Canvas& canvas, std::vector<Stop> stops) {
    Wash(canvas, Linear(Vec2(0, 0), Vec2(0, kH), std::move(stops)));
}

// The colour runs out to zero alpha exactly at the circle's radius, so the circle shows no edge of
// its own.
void Glow(Canvas& canvas, Vec2 centre, float radius, Color color) {
    FillRegion(canvas, centre - Vec2(radius), centre + Vec2(radius), Circle(centre, radius),
               Radial(centre, radius, {{0.0f, color}, {1.0f, WithAlpha(color, 0.0f)}}));
}

// Hills with a lighter rim along their top, so the layers read apart.
void HillLayer(Canvas& canvas, const Shape& hill, Color color, Color rim) {
    Fill(canvas, hill, color, 1.5f);
    // The downward offset is what puts the rim on the upper edge.
    InnerShade(canvas, hill, Vec2(0.0f, 6.0f), 8.0f, rim);
}

// Petals reach 0.55 + 0.42 = 0.97 of the size, inside the 1.2 allowed for painting. The yellow
// middle goes on last, to close the gap the petals leave at the centre.
void Flower(Canvas& canvas, Vec2 at, float size, Color petals) {
    std::vector<Shape> ring;
    for (int i = 0; i < 5; ++i) {
        const float a = float(i) * kTau / 5.0f;
        ring.push_back(Circle(at + size * 0.55f * Vec2(std::cos(a), std::sin(a)), size * 0.42f));
    }
    FillNear(canvas, at, size * 1.2f, Union(std::move(ring)), petals);
    FillNear(canvas, at, size, Circle(at, size * 0.3f), Hex("#ffd54a"));
}

void Sparkle(Canvas& canvas, Vec2 at, float size, Color color) {
    FillNear(canvas, at, size, Star(at, size, size * 0.22f, 4), color);
}

Canvas Meadow() {
    Canvas canvas(kSkinWidth, kSkinHeight);
    Sky(canvas, {{0.0f, Hex("#7fcdf6")}, {0.5f, Hex("#bfe7fb")}, {0.72f, Hex("#e9f8ff")}});
    Glow(canvas, Vec2(400, 150), 170.0f, Hex("#fff6c0b0"));
    FillNear(canvas, Vec2(400, 150), 60, Circle(Vec2(400, 150), 52.0f), Hex("#fff8d8"));
    const Vec2 clouds[] = {{120, 110}, {330, 330}, {110, 520}, {390, 610}};
    const float widths[] = {190, 150, 170, 130};
    // Clouds and widths are paired by index, so both arrays and this count must change together.
    for (int i = 0; i < 4; ++i) {
        const Shape cloud = Cloud(clouds[i], widths[i]);
        Shadow(canvas, cloud, Vec2(0, 8), 10.0f, Hex("#8fc4e640"));
        Fill(canvas, cloud,
             Linear(clouds[i] - Vec2(0, 40), clouds[i] + Vec2(0, 40), Hex("#ffffff"),
                    Hex("#eef7fd")),
             1.5f);
    }
    HillLayer(canvas, Hills(735, 28, 460, 0.4f), Hex("#c3e8ab"), Hex("#e4f6d4c0"));
    HillLayer(canvas, Hills(815, 34, 380, 2.1f), Hex("#a6da8c"), Hex("#cdeeb6c0"));
    // Kept in a variable because the flowers below are tested against this same hill.
    const Shape near = Hills(900, 30, 520, 4.0f);
    HillLayer(canvas, near, Hex("#8acb6f"), Hex("#b4e29ac0"));
    HillLayer(canvas, Hills(975, 14, 300, 1.0f), Hex("#77bd5d"), Hex("#9fd685c0"));
    Scatter scatter(11);
    const Color petals[] = {Hex("#ffffff"), Hex("#ffb3cf"), Hex("#fff1a6"), Hex("#e3c6ff")};
    for (int i = 0; i < 34; ++i) {
        const Vec2 at(scatter.Range(12, kW - 12), scatter.Range(915, 1015));
        // Distances are negative inside, so a flower is kept only if it lies at least 6 pixels
        // within the hill. A skipped one has used two draws but not the third for its size, and
        // fewer than 34 flowers may appear.
        if (near(at) > -6.0f) continue;
        Flower(canvas, at, scatter.Range(4.0f, 7.0f), petals[i % 4]);
    }
    return canvas;
}

Canvas Ocean() {
    Canvas canvas(kSkinWidth, kSkinHeight);
    Sky(canvas, {{0.0f, Hex("#a6ecf7")},
                 {0.35f, Hex("#5cc8e8")},
                 {0.75f, Hex("#2f95d2")},
                 {1.0f, Hex("#2379bd")}});
    // Light falling through the surface.
    for (int i = 0; i < 5; ++i) {
        // Rays start 110 pixels apart and lean right, widening from 46 pixels at the top to 100 at
        // the foot.
        const float x = 40.0f + float(i) * 110.0f;
        const Shape ray =
            Polygon({{x, -10}, {x + 46, -10}, {x + 170, kH * 0.8f}, {x + 70, kH * 0.8f}});
        // The white reaches zero alpha at the same height where the polygon ends, so the rays have
        // no visible foot.
        Fill(canvas, ray,
             Linear(Vec2(0, 0), Vec2(0, kH * 0.8f), Hex("#ffffff2c"), Hex("#ffffff00")), 30.0f);
    }
    // The rippling surface far above.
    const Shape ripple =
        Outline(Ground([](float x) {
                    // The two waves add up to at most 11 pixels, which keeps the line between y 23
                    // and 45.
                    return 34.0f + 7.0f * std::sin(x * 0.045f) + 4.0f * std::sin(x * 0.11f + 1.0f);
                }),
                5.0f);
    Fill(canvas, ripple, Hex("#e8fdff90"), 2.0f);
    // Fish far away.
    Scatter scatter(23);
    for (int i = 0; i < 7; ++i) {
        const Vec2 at(scatter.Range(40, kW - 40), scatter.Range(260, 760));
        const float size = scatter.Range(10, 18);
        const float dir = i % 2 == 0 ? 1.0f : -1.0f;
        // The tail sits opposite to dir: with dir 1 it runs from 0.8 to 1.6 sizes left of the
        // middle, starting inside the body so the two join. Its corners are about 1.7 sizes away,
        // within the 2.0 painted.
        const Shape fish = Union(
            Ellipse(at, Vec2(size, size * 0.5f)),
            Polygon({at + Vec2(-dir * size * 0.8f, 0), at + Vec2(-dir * size * 1.6f, -size * 0.55f),
                     at + Vec2(-dir * size * 1.6f, size * 0.55f)}));
        FillNear(canvas, at, size * 2.0f, fish, Hex("#1d6fa860"), 1.5f);
    }
    // Sand, seaweed and coral at the bottom.
    const Shape seaweedFoot = Hills(965, 16, 330, 0.7f);
    for (int i = 0; i < 7; ++i) {
        const float x = 30.0f + float(i) * 75.0f + scatter.Range(-14, 14);
        const float height = scatter.Range(90, 190);
        std::vector<Shape> blades;
        for (int k = 0; k < 8; ++k) {
            const float t0 = float(k) / 8.0f, t1 = float(k + 1) / 8.0f;
            // Gives a point on the stem, t = 0 at the foot and 1 at the tip. The plant's number
            // shifts the wave, so neighbours bend differently.
            auto at = [&](float t) {
                return Vec2(x + 12.0f * std::sin(t * 6.0f + float(i)), 990.0f - t * height);
            };
            // The stem thins piece by piece, from radius 7 at the foot to about 3.3 in the last
            // piece; the round ends cover the joints.
            blades.push_back(Capsule(at(t0), at(t1), 7.0f * (1.0f - 0.6f * t0)));
        }
        // The box must hold the whole plant: the sway of 12 plus the radius of 7 fits within 40 on
        // either side.
        FillRegion(canvas, Vec2(x - 40, 990 - height - 20), Vec2(x + 40, 1000),
                   Union(std::move(blades)), Solid(i % 2 ? Hex("#2bb08f") : Hex("#3cc29a")));
    }
    const Vec2 corals[] = {{120, 960}, {410, 955}};
    for (const Vec2 c : corals) {
        const Shape coral = Union({Circle(c + Vec2(-18, -12), 20), Circle(c + Vec2(12, -26), 24),
                                   Circle(c + Vec2(30, -4), 16), Circle(c, 22)});
        FillNear(canvas, c, 70, coral, Hex("#ff8fa6"), 1.5f);
        InnerShade(canvas, coral, Vec2(0, -5), 8, Hex("#c9507080"));
    }
    // Painted after seaweed and coral so that the sand buries their feet.
    HillLayer(canvas, seaweedFoot, Hex("#f2dca2"), Hex("#fff1c8c0"));
    HillLayer(canvas, Hills(1000, 10, 260, 2.5f), Hex("#e6c987"), Hex("#f4dca6c0"));
    // Bubbles rising.
    for (int i = 0; i < 26; ++i) {
        const Vec2 at(scatter.Range(20, kW - 20), scatter.Range(80, 900));
        const float r = scatter.Range(4, 13);
        // The ring is centred on the radius and sticks out by 1.1 pixels, hence the extra 2.
        FillNear(canvas, at, r + 2, Outline(Circle(at, r), 2.2f), Hex("#ffffff90"));
        FillNear(canvas, at, r, Circle(at + Vec2(-r * 0.35f, -r * 0.35f), r * 0.25f),
                 Hex("#ffffffc0"));
    }
    return canvas;
}

Canvas Sunset() {
    Canvas canvas(kSkinWidth, kSkinHeight);
    Sky(canvas, {{0.0f, Hex("#6f5cb8")},
                 {0.3f, Hex("#b779c3")},
                 {0.55f, Hex("#f79aa8")},
                 {0.75f, Hex("#ffc48e")},
                 {0.88f, Hex("#ffdfa6")}});
    Scatter scatter(31);
    for (int i = 0; i < 30; ++i) {
        const Vec2 at(scatter.Range(10, kW - 10), scatter.Range(10, 300));
        FillNear(canvas, at, 3, Circle(at, scatter.Range(0.8f, 1.8f)), Hex("#ffffffa0"));
    }
    // A big low sun with the stripes of a hazy horizon.
    const Vec2 sunAt(256, 760);
    Glow(canvas, sunAt, 300.0f, Hex("#ffe0a080"));
    Shape sun = Circle(sunAt, 150.0f);
    for (int i = 0; i < 5; ++i) {
        const float y = 735.0f + float(i) * 26.0f;
        // Cuts bands out of the sun instead of painting over it, so sky and glow show through.
        // They thicken downwards from 4 to 16.8 pixels, and at 200 to either side they pass right
        // through the radius of 150.
        sun = Subtract(sun, RoundedBox(Vec2(256, y), Vec2(200, 2.0f + float(i) * 1.6f), 0));
    }
    Fill(canvas, sun,
         Linear(sunAt - Vec2(0, 150), sunAt + Vec2(0, 150), Hex("#fff3b8"), Hex("#ff9e6b")), 1.5f);
    // Long thin clouds.
    const Vec2 streaks[] = {{130, 420}, {380, 500}, {190, 590}, {420, 650}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 c = streaks[i];
        const float len = 70.0f + 20.0f * float(i % 3);
        Fill(canvas, Capsule(c - Vec2(len, 0), c + Vec2(len, 0), 9.0f), Hex("#ffd1dcb0"), 2.0f);
        Fill(canvas, Capsule(c + Vec2(-len * 0.5f, -10), c + Vec2(len * 0.6f, -10), 7.0f),
             Hex("#ffe3eab0"), 2.0f);
    }
    HillLayer(canvas, Hills(830, 40, 480, 0.9f), Hex("#9a64ad"), Hex("#b57fc2b0"));
    HillLayer(canvas, Hills(900, 30, 360, 3.3f), Hex("#7b4f9a"), Hex("#9667b0b0"));
    HillLayer(canvas, Hills(975, 18, 520, 5.2f), Hex("#5e3d84"), Hex("#7a559cb0"));
    // Two birds heading home.
    for (const Vec2 b : {Vec2(150, 520), Vec2(180, 505)}) {
        // On a y-down picture 270 degrees is up, so both arcs bulge upwards. The wings mirror each
        // other and their inner ends nearly touch at the middle, where the stroke's round ends
        // join them.
        const Shape bird = Union(Arc(b - Vec2(8, 0), 9.0f, 3.0f, Radians(200), Radians(330)),
                                 Arc(b + Vec2(8, 0), 9.0f, 3.0f, Radians(210), Radians(340)));
        FillNear(canvas, b, 24, bird, Hex("#6a4a8ac0"));
    }
    return canvas;
}

Canvas Candy() {
    Canvas canvas(kSkinWidth, kSkinHeight);
    Sky(canvas, {{0.0f, Hex("#ffd3e8")}, {0.5f, Hex("#ffeef6")}, {1.0f, Hex("#ffe1ef")}});
    // Soft diagonal candy stripes.
    Wash(canvas, [](Vec2 p) {
        // Stripes follow lines of equal x + 0.8y and repeat about every 140 pixels along x. Values
        // below 0.2 stay clear, so the gaps are wider than the stripes.
        const float band = std::sin((p.x + p.y * 0.8f) * 0.045f);
        return Color(1.0f, 1.0f, 1.0f, 0.22f * Smoothstep(0.2f, 0.5f, band));
    });
    // Icing dripping from the top.
    Scatter scatter(47);
    std::vector<Shape> drops;
    for (int i = 0; i < 9; ++i) {
        const float x = 20.0f + float(i) * 60.0f + scatter.Range(-10, 10);
        const float len = scatter.Range(30, 110);
        drops.push_back(Capsule(Vec2(x, 40), Vec2(x, 40 + len), scatter.Range(10, 15)));
    }
    // The bar ends at y 60 and the drops start at 40, inside it, so they always join. It is twice
    // as wide as the picture, which keeps its side edges out of view.
    const Shape drip = SmoothUnion(Union(std::move(drops)),
                                   RoundedBox(Vec2(kW * 0.5f, 10), Vec2(kW, 50), 0), 14.0f);
    Shadow(canvas, drip, Vec2(0, 6), 8, Hex("#d96a9a40"));
    Fill(canvas, drip, Hex("#ff9fcb"), 1.5f);
    InnerShade(canvas, drip, Vec2(-4, -5), 7, Hex("#ffffff70"));
    // Sprinkles.
    const Color sprinkles[] = {Hex("#ff7aa8"), Hex("#7fd0ff"), Hex("#ffd966"), Hex("#9be58f"),
                               Hex("#c79bff")};
    for (int i = 0; i < 70; ++i) {
        const Vec2 at(scatter.Range(10, kW - 10), scatter.Range(170, 860));
        const Vec2 dir = Rotate(Vec2(7, 0), scatter.Range(0, kTau));
        // Half the length is 7 plus the radius of 3.2, so any turn fits within the reach of 12.
        FillNear(canvas, at, 12, Capsule(at - dir, at + dir, 3.2f),
                 WithAlpha(sprinkles[i % 5], 0.75f));
    }
    // Lollipops and gumdrops along the bottom.
    for (const auto& [x, top, hue] :
         {std::tuple{110.0f, 760.0f, 0}, std::tuple{400.0f, 720.0f, 1}}) {
        // The stick starts at the middle of the head and is painted first, so the head hides its
        // upper end.
        Fill(canvas, RoundedBox(Vec2(x, top + 150), Vec2(5, 150), 4), Hex("#fff7ee"));
        const Vec2 c(x, top);
        const Color a = hue ? Hex("#7fd0ff") : Hex("#ff8ab5");
        FillNear(canvas, c, 60, Circle(c, 52), Hex("#fffafc"));
        // The second shape is not a true distance; only its sign and a rough slope matter. It is
        // inside where the sine exceeds -0.1, a little over half the area. Doubling the angle
        // gives two arms and turns the jump of atan2 into two full waves, so no seam shows.
        const Shape swirl = Intersect(Circle(c, 50), [c](Vec2 p) {
            const Vec2 q = p - c;
            const float spiral = std::atan2(q.y, q.x) + glm::length(q) * 0.12f;
            return (std::sin(spiral * 2.0f) + 0.1f) * -8.0f;
        });
        FillNear(canvas, c, 60, swirl, a, 2.0f);
        InnerShade(canvas, Circle(c, 52), Vec2(6, 6), 10, Hex("#ffffff90"));
        InnerShade(canvas, Circle(c, 52), Vec2(-6, -6), 12, Hex("#b0407020"));
    }
    const Color gumdrops[] = {Hex("#ffb3d1"), Hex("#b8e6ff"), Hex("#ffe89c"),
                              Hex("#c5f2c2"), Hex("#e2c8ff"), Hex("#ffc7a6")};
    for (int i = 0; i < 6; ++i) {
        const Vec2 c(float(i) * 96.0f + 20.0f, 1000.0f - float(i % 2) * 14.0f);
        // Drops are 124 wide but 96 apart, so each later one overlaps its neighbour by 28 pixels.
        const Shape drop = RoundedBox(c, Vec2(62, 70), 56);
        FillNear(canvas, c, 80, drop, gumdrops[i], 1.5f);
        InnerShade(canvas, drop, Vec2(0, 8), 10, Hex("#ffffffa0"));
        for (int k = 0; k < 6; ++k) {
            // These ranges keep the sugar on the drop: the outermost point, 40 across and 55 up,
            // is still about 2.7 pixels inside the edge, more than the dot's radius of 2.2.
            const Vec2 dot = c + Vec2(scatter.Range(-40, 40), scatter.Range(-55, -10));
            FillNear(canvas, dot, 4, Circle(dot, 2.2f), Hex("#ffffffc0"));
        }
    }
    return canvas;
}

Canvas Night() {
    Canvas canvas(kSkinWidth, kSkinHeight);
    Sky(canvas, {{0.0f, Hex("#0c1233")}, {0.55f, Hex("#1e2b61")}, {1.0f, Hex("#35437e")}});
    Scatter scatter(59);
    for (int i = 0; i < 130; ++i) {
        const Vec2 at(scatter.Range(4, kW - 4), scatter.Range(4, 800));
        const float size = scatter.Range(0.6f, 1.9f);
        FillNear(canvas, at, 4, Circle(at, size),
                 Color(1.0f, 1.0f, 1.0f, scatter.Range(0.4f, 0.95f)));
    }
    for (int i = 0; i < 9; ++i) {
        const Vec2 at(scatter.Range(20, kW - 20), scatter.Range(30, 700));
        Glow(canvas, at, 14.0f, Hex("#bcd4ff50"));
        Sparkle(canvas, at, scatter.Range(6, 10), Hex("#fffbe8"));
    }
    // A crescent moon.
    const Vec2 moonAt(130, 180);
    Glow(canvas, moonAt, 170.0f, Hex("#ffeeb040"));
    // The cutting circle reaches past the moon's edge at the upper right, so the crescent opens
    // there. It is thickest at the lower left, about 36 pixels.
    const Shape moon = Subtract(Circle(moonAt, 58), Circle(moonAt + Vec2(26, -16), 52));
    Fill(canvas, moon, Linear(moonAt - Vec2(58), moonAt + Vec2(58), Hex("#fff8d8"), Hex("#ffe28a")),
         1.5f);
    // A soft ribbon of aurora.
    Wash(canvas, [](Vec2 p) {
        const float centre = 430.0f + 60.0f * std::sin(p.x * 0.012f + 0.6f);
        // The glow falls off smoothly, to about 37 % of its strength 46 pixels from the centre
        // line, which itself wanders between y 370 and 490.
        const float band = std::exp(-std::pow((p.y - centre) / 46.0f, 2.0f));
        return Color(0.45f, 1.0f, 0.8f, 0.10f * band);
    });
    HillLayer(canvas, Hills(860, 36, 520, 1.3f), Hex("#1b2554"), Hex("#2b387040"));
    // Made before the firs but painted after them, so that the hill covers their feet.
    const Shape back = Hills(925, 24, 380, 4.1f);
    for (int i = 0; i < 9; ++i) {
        const float x = 20.0f + float(i) * 60.0f + scatter.Range(-12, 12);
        const Vec2 foot(x, 930);
        FillRegion(canvas, foot - Vec2(50, 140), foot + Vec2(50, 10),
                   Fir(foot, scatter.Range(70, 120)), Solid(Hex("#121a40")));
    }
    HillLayer(canvas, back, Hex("#141c44"), Hex("#27336a50"));
    for (int i = 0; i < 14; ++i) {
        const Vec2 at(scatter.Range(20, kW - 20), scatter.Range(700, 1000));
        Glow(canvas, at, 10.0f, Hex("#fff7a060"));
        FillNear(canvas, at, 3, Circle(at, 1.8f), Hex("#fffbd0"));
    }
    return canvas;
}

Canvas Forest() {
    Canvas canvas(kSkinWidth, kSkinHeight);
    Sky(canvas, {{0.0f, Hex("#e8f7d6")}, {0.45f, Hex("#cdebb6")}, {1.0f, Hex("#a7d88f")}});
    for (int i = 0; i < 4; ++i) {
        const float x = -60.0f + float(i) * 120.0f;
        // Each beam widens from 60 to 130 pixels as it drifts right, and its colour fades out
        // towards the bottom.
        Fill(canvas, Polygon({{x, -10}, {x + 60, -10}, {x + 330, 1024}, {x + 200, 1024}}),
             Linear(Vec2(0, 0), Vec2(0, kH), Hex("#ffffff40"), Hex("#ffffff00")), 26.0f);
    }
    Scatter scatter(71);
    struct Layer {
        float base, minHeight, maxHeight;
        Color color;
        int count;
    };
    // Listed from far to near: each row stands lower and darker and is painted over the one
    // before.
    const Layer layers[] = {{700, 140, 220, Hex("#b5dca2"), 9},
                            {820, 160, 250, Hex("#8fc782"), 8},
                            {940, 170, 260, Hex("#67a96a"), 7}};
    int index = 0;
    for (const Layer& layer : layers) {
        HillLayer(canvas, Hills(layer.base + 20, 14, 400, float(index) * 1.7f), layer.color,
                  WithAlpha(Shade(layer.color, 0.3f), 0.5f));
        for (int i = 0; i < layer.count; ++i) {
            // Each tree gets an equal share of the width and stands in its middle, moved by up to
            // 20 pixels.
            const float x = (float(i) + 0.5f) * kW / float(layer.count) + scatter.Range(-20, 20);
            const float height = scatter.Range(layer.minHeight, layer.maxHeight);
            // The foot lies 8 pixels below the hill's base line, and both share one colour, so
            // trees and ground merge into one silhouette.
            const Vec2 foot(x, layer.base + 28);
            const Shape tree = i % 3 == 1 ? RoundTree(foot, height * 0.8f) : Fir(foot, height);
            FillRegion(canvas, foot - Vec2(height * 0.5f, height + 10),
                       foot + Vec2(height * 0.5f, 20), tree, Solid(layer.color), 1.5f);
        }
        ++index;
    }
    HillLayer(canvas, Hills(990, 12, 300, 2.0f), Hex("#579c5c"), Hex("#7cbf78a0"));
    // Mushrooms in the grass.
    for (const Vec2 m : {Vec2(90, 985), Vec2(300, 992), Vec2(445, 980)}) {
        Fill(canvas, RoundedBox(m + Vec2(0, 6), Vec2(5, 10), 4), Hex("#fff4e0"));
        // The box ends 2 pixels below the circle's centre and cuts it flat there, leaving a dome
        // over the top of the stem.
        const Shape cap = Intersect(Circle(m, 17), RoundedBox(m - Vec2(0, 10), Vec2(20, 12), 0));
        FillNear(canvas, m, 24, cap, Hex("#ff6b5b"));
        for (const Vec2 d : {Vec2(-7, -8), Vec2(5, -11), Vec2(10, -4)})
            FillNear(canvas, m + d, 4, Circle(m + d, 2.4f), Hex("#ffffff"));
    }
    for (int i = 0; i < 12; ++i) {
        const Vec2 at(scatter.Range(20, kW - 20), scatter.Range(150, 650));
        Glow(canvas, at, 12, Hex("#ffffff50"));
    }
    return canvas;
}

}  // namespace

// The list is built on first use and lives until the program ends, so references into it stay
// valid. A skin's position is the index SkinPicture takes, and its name becomes part of the
// texture path.
const std::vector<Skin>& Skins() {
    static const std::vector<Skin> skins{
        {"skin_meadow", "blue sky, sun, puffy clouds, rolling green hills with flowers", Meadow},
        {"skin_ocean", "under the sea: light rays, bubbles, distant fish, seaweed, coral, sand",
         Ocean},
        {"skin_sunset", "violet-to-peach sky, big striped low sun, cloud streaks, purple hills",
         Sunset},
        {"skin_candy", "pink candy stripes, dripping icing, sprinkles, lollipops, gumdrops", Candy},
        {"skin_night", "starry navy sky, crescent moon, aurora, fir silhouettes, fireflies", Night},
        {"skin_forest", "pale green light, sunbeams, three layers of trees, mushrooms", Forest},
    };
    return skins;
}

// Different skins can be painted at the same time, while callers wanting the same one wait for its
// first painting. The reference points at the shared picture, so changes belong on a copy.
const Canvas& SkinPicture(std::size_t index) {
    static std::array<std::once_flag, 16> once;
    static std::array<Canvas, 16> pictures;
    // An index of 16 or more throws at the flag array, so a longer list needs larger arrays. One
    // past the list but below 16 throws inside the call, which leaves its flag unset.
    std::call_once(once.at(index), [&] { pictures[index] = Skins().at(index).draw(); });
    return pictures[index];
}

// The background picture fades out over its top and bottom rows, so where the backgrounds of two
// segments overlap during a level change they blend instead of meeting at a hard edge.
Canvas SoftEnds(Canvas picture) {
    const int h = picture.Height();
    const int band = h * kSkinSoftEndPercent / 100;
    for (int y = 0; y < h; ++y) {
        const int fromEdge = std::min(y, h - 1 - y);
        // Leaves the middle rows alone. It also skips every row when the band is 0, so the
        // division below is never reached with it.
        if (fromEdge >= band) continue;
        // Half a row is added to measure at the row's middle: a band of 4 gives 0.125, 0.375,
        // 0.625 and 0.875.
        const float t = Smoothstep(0.0f, 1.0f, (float(fromEdge) + 0.5f) / float(band));
        for (int x = 0; x < picture.Width(); ++x)
            picture.At(x, y) *= t;
    }
    return picture;
}

void AddSkins(std::vector<Resource>& out) {
    // The callback copies the index, so it does not depend on the loop variable. SoftEnds works on
    // its own copy, which leaves the kept picture unfaded for the shop's thumbnails.
    for (std::size_t i = 0; i < Skins().size(); ++i)
        out.push_back({"Textures/skin/" + Skins()[i].name,
                       "scene background / plank skin: " + Skins()[i].shows + "; top and bottom " +
                           std::to_string(kSkinSoftEndPercent) + " % fade out",
                       Texture(kSkinWidth, kSkinHeight, [i] { return SoftEnds(SkinPicture(i)); })});
}

}  // namespace artgen
