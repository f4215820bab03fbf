// The pictures on the mode buttons, rendered from the game's own meshes and textures.
#include "tools/artgen/BallMeshes.h"
#include "tools/artgen/Catalogue.h"
#include "tools/artgen/CubeMeshes.h"
#include "tools/artgen/CubeSheen.h"
#include "tools/artgen/LevelColours.h"
#include "tools/artgen/NumberBadges.h"
#include "tools/artgen/Paint.h"
#include "tools/artgen/Render.h"

namespace artgen {

namespace {

// Side of each picture in pixels. The canvases drawn here and the sizes declared in AddModeArt
// both use it, and Produce throws if they differ.
constexpr int kSize = 256;

// The shadow goes onto a fresh canvas first and the scene is composited over it, so the bodies
// cover the shadow where they overlap.
Canvas WithGroundShadow(const Canvas& scene, float width) {
    Canvas canvas(kSize, kSize);
    Shadow(canvas, Ellipse(Vec2(128, 232), Vec2(width, 12)), Vec2(0.0f), 10.0f, Hex("#1a203048"));
    canvas.Composite(scene);
    return canvas;
}

struct Body {
    Vec2 at;
    float size;
    int level;
    float spin;
};

// When `numbered` is set each body takes the badge of its own level and `sharedTexture` is
// ignored, so it may be null. Items hold pointers to the mesh and decals, which must outlive the
// render call.
Canvas Stack(const Mesh& mesh, const std::vector<Body>& bodies, bool numbered,
             const Canvas* sharedTexture) {
    std::vector<RenderItem> items;
    for (const Body& b : bodies) {
        const Canvas* decal = numbered ? &SharedBadge(b.level) : sharedTexture;
        // The first two angles are the same for every body, so the pile is seen from one side;
        // only the third varies, by `spin`.
        items.push_back({&mesh,
                         {Vec3(b.at, 0.0f), b.size, Vec3(-10.0f, 14.0f, b.spin)},
                         LevelColour(b.level),
                         decal});
    }
    return RenderMeshes(items, {kSize, kSize, Vec2(0.0f), 100.0f, 3});
}

Canvas BallMode() {
    const Mesh ball = ClassicBall();
    return WithGroundShadow(Stack(ball,
                                  {{{-0.62f, -0.62f}, 0.95f, 1, 8.0f},
                                   {{0.5f, -0.55f}, 1.1f, 5, -6.0f},
                                   {{-0.02f, 0.38f}, 1.25f, 3, 4.0f}},
                                  true, nullptr),
                            96);
}

// Both variants share the same three positions and differ in levels, and so in colours: 2, 4, 3
// with numbers, 4, 7, 2 with the sheen.
Canvas CubeMode(bool numbered) {
    const Mesh cube = NumberCube();
    const Canvas sheen = CubeSheenTexture();
    const std::vector<Body> bodies = {{{-0.55f, -0.68f}, 0.9f, numbered ? 2 : 4, 0.0f},
                                      {{0.45f, -0.68f}, 0.9f, numbered ? 4 : 7, 0.0f},
                                      {{-0.02f, 0.24f}, 0.9f, numbered ? 3 : 2, -8.0f}};
    return WithGroundShadow(Stack(cube, bodies, numbered, &sheen), 100);
}

// A little four-tile board, like the classic mode's.
Canvas ClassicMode() {
    Canvas canvas(kSize, kSize);
    // Four pixels above the middle of the canvas, which leaves room below for the shadow's 8-pixel
    // drop. The board's gradient runs from y = 18 to y = 230.
    const Vec2 c(128, 124);
    const Shape board = RoundedBox(c, Vec2(106), 26);
    Shadow(canvas, board, Vec2(0, 8), 10, Hex("#1a203050"));
    Fill(canvas, board, Linear(c - Vec2(0, 106), c + Vec2(0, 106), Hex("#8593d6"), Hex("#5d6bb3")));
    InnerShade(canvas, board, Vec2(0, -6), 8, Hex("#2f3a7a70"));
    const Mesh cube = NumberCube();
    std::vector<RenderItem> tiles;
    // The number shown is 2 to the power of the level: 1, 2, 3 and 11 give the 2, 4, 8 and 2048
    // named in the catalogue text.
    const int levels[] = {1, 2, 3, 11};
    for (int i = 0; i < 4; ++i) {
        // Even indices go to negative x and the first two to positive y, so tile 0 is at (-0.47,
        // 0.47) and tile 3 at (0.47, -0.47).
        const Vec2 at((i % 2 ? 0.47f : -0.47f), (i < 2 ? 0.47f : -0.47f));
        tiles.push_back({&cube,
                         {Vec3(at, 0.0f), 0.86f, Vec3(0.0f)},
                         LevelColour(levels[i]),
                         &SharedBadge(levels[i])});
    }
    canvas.Composite(RenderMeshes(tiles, {kSize, kSize, Vec2(0.0f, 0.02f), 100.0f, 3}));
    return canvas;
}

}  // namespace

// The drawing functions are handed over uncalled, and Produce runs them through `draw`. The two
// cube pictures need lambdas to fix the `numbered` argument. ProduceAll may run them on different
// threads at once; the badges they share are guarded by SharedBadge.
void AddModeArt(std::vector<Resource>& out) {
    out.push_back({"Textures/UI/mode_ball", "Ball mode: three numbered balls piled up",
                   Texture(kSize, kSize, BallMode)});
    out.push_back({"Textures/UI/mode_cube", "Cube mode: three candy cubes with the shared sheen",
                   Texture(kSize, kSize, [] { return CubeMode(false); })});
    out.push_back({"Textures/UI/mode_cubesz", "numbered Cube mode: three numbered cubes piled up",
                   Texture(kSize, kSize, [] { return CubeMode(true); })});
    out.push_back({"Textures/UI/mode_classic",
                   "classic 4 × 4 mode: a small board of four numbered tiles (2, 4, 8, 2048)",
                   Texture(kSize, kSize, ClassicMode)});
}

}  // namespace artgen
