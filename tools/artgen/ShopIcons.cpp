// The shop's pictures: each ball style as the real mesh, tinted and numbered, and each skin
// as a thumbnail in a rounded frame.
#include "tools/artgen/BallMeshes.h"
#include "tools/artgen/Catalogue.h"
#include "tools/artgen/LevelColours.h"
#include "tools/artgen/NumberBadges.h"
#include "tools/artgen/Paint.h"
#include "tools/artgen/Render.h"
#include "tools/artgen/Skins.h"

namespace artgen {

namespace {

constexpr int kIcon = 256;

// Each style is shown as a body of one of the game's levels, in that level's colour.
int LevelShown(const std::string& style) {
    if (style == "ball_gem") return 4;
    if (style == "ball_planet") return 6;
    if (style == "ball_dice") return 2;
    if (style == "ball_melon") return 3;
    if (style == "ball_star") return 9;
    return 1;
}

Canvas BallStyleIcon(const BallStyle& style) {
    const int level = LevelShown(style.name);
    const Mesh mesh = style.build(Detail::Fine);
    Canvas canvas(kIcon, kIcon);
    Shadow(canvas, Ellipse(Vec2(128, 226), Vec2(78, 14)), Vec2(0.0f), 10.0f, Hex("#1a203040"));
    const RenderItem item{&mesh,
                          {Vec3(0.0f), 1.0f, Vec3(-14.0f, 22.0f, 0.0f)},
                          LevelColour(level),
                          &SharedBadge(level)};
    canvas.Composite(RenderMeshes({item}, {kIcon, kIcon, Vec2(0.0f, 0.02f), 205.0f, 3}));
    return canvas;
}

// Which part of the tall skin the thumbnail shows (top of the crop, in skin pixels).
float CropTop(const std::string& skin) {
    if (skin == "skin_night") return 60.0f;
    if (skin == "skin_sunset") return 470.0f;
    return 512.0f;
}

Canvas SkinIcon(std::size_t index) {
    const Skin& skin = Skins()[index];
    Canvas canvas(kIcon, kIcon);
    const Vec2 centre(128.0f, 124.0f);
    const Shape frame = RoundedBox(centre, Vec2(112.0f), 34.0f);
    Shadow(canvas, frame, Vec2(0, 6), 8.0f, Hex("#1a203050"));
    Fill(canvas, frame,
         Linear(centre - Vec2(0, 112), centre + Vec2(0, 112), Hex("#ffffff"), Hex("#e6ebf3")));
    InnerShade(canvas, frame, Vec2(0, -5), 8.0f, Hex("#8a93a840"));

    constexpr float kWindow = 196.0f;
    Canvas window{int(kWindow), int(kWindow)};
    const float scale = kWindow / float(kSkinWidth);
    window.Place(SkinPicture(index), Vec2(0.0f, -CropTop(skin.name) * scale),
                 Vec2(kWindow, kWindow * 2.0f));
    const Vec2 inner(kWindow * 0.5f);
    Mask(window, RoundedBox(inner, Vec2(kWindow * 0.5f - 1.0f), 24.0f));
    // A gloss across the glass and a shade inside the rim make it look framed.
    InnerShade(window, RoundedBox(inner, Vec2(kWindow * 0.5f - 1.0f), 24.0f), Vec2(0, 6), 10.0f,
               Hex("#10183040"));
    Fill(window,
         Intersect(RoundedBox(inner, Vec2(kWindow * 0.5f - 1.0f), 24.0f),
                   Polygon({{0, 0}, {kWindow * 0.75f, 0}, {0, kWindow * 0.55f}})),
         Linear(Vec2(0), Vec2(70), Hex("#ffffff50"), Hex("#ffffff10")));
    canvas.Place(window, centre - inner, Vec2(kWindow));
    return canvas;
}

}  // namespace

void AddShopIcons(std::vector<Resource>& out) {
    for (const BallStyle& style : BallStyles())
        out.push_back({"Textures/shop/" + style.name,
                       "shop picture of the " + style.name.substr(5) +
                           " ball style: " + style.look + ", tinted and numbered",
                       Texture(kIcon, kIcon, [&style] { return BallStyleIcon(style); })});
    for (std::size_t i = 0; i < Skins().size(); ++i)
        out.push_back({"Textures/shop/" + Skins()[i].name + "_icon",
                       "thumbnail of " + Skins()[i].name + " in a white rounded frame",
                       Texture(kIcon, kIcon, [i] { return SkinIcon(i); })});
}

}  // namespace artgen
