/*
 * Draws the symbol of a level over the shared cube sheen and lists one texture per level for the
 * catalogue. CubeSymbol splits a level into an outline and a count, takes the outline from
 * BaseShape and sets one, two or three copies of it; CubeSymbolTexture paints the result.
 * AddCubeSymbols repeats the same split in words, so its name table must keep the order of
 * BaseShape's cases.
 */
#include "tools/artgen/CubeSymbols.h"

#include <cmath>
#include <numbers>
#include <string>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/CubeSheen.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

// The sheen canvas has this size too, and the coordinates below are written for it around (128,
// 128), so it can't change alone.
constexpr int kSize = 256;
constexpr int kShapes = 11;
const Vec2 kCentre(128.0f);

Shape RegularPolygon(Vec2 centre, float radius, int corners, float firstDegrees) {
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) {
        // With y down, -90 degrees puts the first corner at the top, and the next ones follow
        // clockwise.
        const float a =
            (firstDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) *
            std::numbers::pi_v<float> / 180.0f;
        points.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(points);
}

// The eleven outlines, each filling about the same area around the middle.
Shape BaseShape(int index) {
    switch (index) {
        case 0:
            return Circle(kCentre, 58.0f);
        case 1:
            return RegularPolygon(kCentre + Vec2(0, 10), 74.0f, 3, -90.0f);
        case 2:
            return RoundedBox(kCentre, Vec2(54.0f), 3.0f);
        case 3:
            return Star(kCentre + Vec2(0, 4), 74.0f, 31.0f, 5);
        case 4:
            return Union(RoundedBox(kCentre, Vec2(66.0f, 21.0f), 5.0f),
                         RoundedBox(kCentre, Vec2(21.0f, 66.0f), 5.0f));
        case 5:  // a tall lozenge, never mistaken for a turned square
            return Polygon({{128, 52}, {170, 128}, {128, 204}, {86, 128}});
        case 6:  // an arrow, head up
            // The head's base lies at y = 134 and the shaft starts at y = 122, so the two overlap
            // and join without a gap.
            return Union(RegularPolygon(kCentre + Vec2(0, -22), 56.0f, 3, -90.0f),
                         RoundedBox(kCentre + Vec2(0, 34), Vec2(18.0f, 40.0f), 3.0f));
        case 7:
            return SmoothUnion(Union(Circle({102, 104}, 33.0f), Circle({154, 104}, 33.0f)),
                               Polygon({{72, 118}, {184, 118}, {128, 192}}), 6.0f);
        case 8:
            // The cutting circle sits up and to the right and reaches past the larger one's edge,
            // which leaves the opening there.
            return Subtract(Circle(kCentre, 62.0f), Circle(kCentre + Vec2(30, -22), 52.0f));
        case 9:  // a lightning bolt
            return Polygon(
                {{146, 40}, {78, 146}, {120, 146}, {100, 216}, {180, 102}, {138, 102}, {166, 40}});
        default:  // a drop
            return SmoothUnion(Circle({128, 152}, 46.0f),
                               Polygon({{128, 50}, {168, 136}, {88, 136}}), 8.0f);
    }
}

}  // namespace

Shape CubeSymbol(int level) {
    // Adding the count before the second remainder keeps n in 0 to 32 for levels below 1 too:
    // level 0 gives 32. Level 14 gives n = 13, so shape 2 and count index 1: two squares.
    const int n = ((level - 1) % kCubeSymbolLevels + kCubeSymbolLevels) % kCubeSymbolLevels;
    const Shape base = BaseShape(n % kShapes);
    switch (n / kShapes) {
        case 0:
            return base;
        case 1: {
            const Shape small = ScaleAbout(base, kCentre, 0.52f);
            return Union(Translate(small, Vec2(-40.0f, 0.0f)), Translate(small, Vec2(40.0f, 0.0f)));
        }
        default: {
            const Shape small = ScaleAbout(base, kCentre, 0.44f);
            return Union({Translate(small, Vec2(0.0f, -42.0f)),
                          Translate(small, Vec2(-44.0f, 34.0f)),
                          Translate(small, Vec2(44.0f, 34.0f))});
        }
    }
}

Canvas CubeSymbolTexture(int level) {
    Canvas canvas = CubeSheenTexture();
    const Shape symbol = CubeSymbol(level);
    // A soft shadow and a dark rim keep the white readable on pale colours as on dark ones.
    Shadow(canvas, symbol, Vec2(3.0f, 5.0f), 10.0f, Hex("#1a1533a0"));
    // Painted after the shadow and before the white, so only the 7 pixels or so beyond the
    // symbol's edge stay visible as the rim.
    Fill(canvas, Grow(symbol, 7.0f), Hex("#221c3ee6"), 1.5f);
    Fill(canvas, symbol, Hex("#ffffff"), 1.5f);
    return canvas;
}

void AddCubeSymbols(std::vector<Resource>& out) {
    static const char* const kNames[kShapes] = {
        "circle", "triangle", "square",   "five-point star", "plus", "tall lozenge",
        "arrow",  "heart",    "crescent", "lightning bolt",  "drop"};
    static const char* const kCounts[3] = {"one", "two", "three"};
    for (int level = 1; level <= kCubeSymbolLevels; ++level) {
        const int n = level - 1;
        // The lambda copies level, so each texture keeps its own level even when painted after the
        // loop.
        out.push_back({"Textures/CubeSymbols/level_" + std::to_string(level),
                       std::string("Colour Cubes symbol of level ") + std::to_string(level) + ": " +
                           kCounts[n / kShapes] + " white " + kNames[n % kShapes] +
                           " with a dark rim over the cube sheen",
                       Texture(kSize, kSize, [level] { return CubeSymbolTexture(level); })});
    }
}

}  // namespace artgen
