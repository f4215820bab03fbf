/*
 * Checks the geometry, texture coordinates and hit areas of custom UI graphics: a circle fan, an
 * image hit only inside a polygon, an image drawn from its sprite's own mesh, and one that draws
 * nothing yet takes taps. The tests build graphics on a canvas made on first use, then read
 * vertices and indices directly or click at canvas points turned into screen points. Where presses
 * matter, a larger button lies behind the graphic, and the recorded names tell which of the two
 * took the press. Writes to the circle's plain fields are followed by SetVerticesDirty, since a
 * field write alone can't ask for a rebuild.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "game/ui/CircleImage.h"
#include "game/ui/PreciseImage.h"
#include "game/ui/SpriteMeshImage.h"
#include "game/ui/TransparencyImage.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using uitest::Rt;
using uitest::ScreenOf;

// Every byte is 255, so the picture is opaque white, four bytes a pixel. The cast comes first so
// that the whole product is computed in size_t.
engine::Texture MakeTexture(int w, int h) {
    return engine::Texture("tex", w, h,
                           std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255));
}

// The canvas pointer stays null until the first Make, and BackButton dereferences it, so a test
// must call Make before BackButton.
class CustomGraphics : public uitest::UITest {
protected:
    template <class T>
    T& Make(Vector2 size, Vector2 pivot = {0.5f, 0.5f}, Vector2 pos = {0, 0}) {
        if (!canvas) canvas = &MakeCanvas().GetGameObject();
        auto& go = Node("Graphic", *canvas, size, pos);
        // The pivot is the origin of the vertex positions: centred, a 200-unit width runs from
        // -100 to 100; at {0, 0} it runs from 0 to 200.
        Rt(go).SetPivot(pivot);
        return go.AddComponent<T>();
    }
    engine::ui::Button& ButtonOn(engine::GameObject& go, const std::string& name) {
        auto& b = go.AddComponent<engine::ui::Button>();
        // The name is captured by value because the listener runs long after the argument is gone.
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // At 1000 units square it covers the whole of the 400-unit graphics in front, so a press they
    // refuse lands here.
    engine::ui::Button& BackButton() {
        auto& back = Node("Back", *canvas, {1000, 1000});
        back.AddComponent<engine::ui::Image>();
        // Behind everything made so far.
        back.GetTransform().SetSiblingIndex(0);
        return ButtonOn(back, "Back");
    }

    engine::GameObject* canvas = nullptr;
    std::vector<std::string> clicks;
};

// 150 indices are 50 triangles, and a fan of 50 needs 51 rim points plus the centre: 52 vertices.
TEST_F(CustomGraphics, DefaultCircleIsTheUpperHalfDisc) {
    auto& circle = Make<game::CircleImage>({200, 200});
    const auto& v = circle.Vertices();
    ASSERT_EQ(v.size(), 52u);
    ASSERT_EQ(circle.Indices().size(), 150u);
    // Fan triangles (k + 1, 0, k + 2).
    EXPECT_EQ(circle.Indices()[0], 1u);
    EXPECT_EQ(circle.Indices()[1], 0u);
    EXPECT_EQ(circle.Indices()[2], 2u);
    EXPECT_EQ(v[0].position, Vector3(0, 0, 0));
    // Rim vertex k lies k - 1 steps of 3.6 degrees counter-clockwise from the right: v[26] is 25
    // steps or 90 degrees, v[51] is 50 steps or 180.
    EXPECT_NEAR(v[1].position.x, 100.0f, 1e-4f);
    EXPECT_NEAR(v[1].position.y, 0.0f, 1e-4f);
    EXPECT_NEAR(v[26].position.x, 0.0f, 1e-3f);  // a quarter turn in
    EXPECT_NEAR(v[26].position.y, 100.0f, 1e-3f);
    EXPECT_NEAR(v[51].position.x, -100.0f, 1e-3f);
    EXPECT_NEAR(v[51].position.y, 0.0f, 1e-3f);
}

// 100 triangles need 101 rim points, so the last repeats the first and closes the circle without
// an index that wraps round.
TEST_F(CustomGraphics, FullCircleEndsOnItsFirstRimVertex) {
    auto& circle = Make<game::CircleImage>({200, 200});
    circle.showPercent = 1.0f;
    circle.SetVerticesDirty();
    const auto& v = circle.Vertices();
    EXPECT_EQ(circle.Indices().size(), 300u);
    ASSERT_EQ(v.size(), 102u);
    EXPECT_NEAR(v[101].position.x, v[1].position.x, 1e-3f);
    EXPECT_NEAR(v[101].position.y, v[1].position.y, 1e-3f);
}

// 10 segments times 0.09 is 0.9, which is cut to 0, not rounded to 1. The centre and the first rim
// point remain, too few for a triangle.
TEST_F(CustomGraphics, LessThanOneSegmentDrawsNoTriangle) {
    auto& circle = Make<game::CircleImage>({200, 200});
    circle.segements = 10;
    circle.showPercent = 0.09f;
    circle.SetVerticesDirty();
    EXPECT_EQ(circle.Vertices().size(), 2u);
    EXPECT_TRUE(circle.Indices().empty());
}

TEST_F(CustomGraphics, CircleWithoutSpriteHasZeroUVs) {
    auto& circle = Make<game::CircleImage>({200, 200});
    circle.SetColor({1, 0, 0, 1});
    for (const auto& v : circle.Vertices()) {
        EXPECT_EQ(v.uv0, Vector2(0, 0));
        EXPECT_EQ(v.color, (engine::Color32{255, 0, 0, 255}));
    }
}

TEST_F(CustomGraphics, CircleRadiusComesFromTheWidthAndTheUVsStretch) {
    engine::Texture tex = MakeTexture(64, 64);
    engine::Sprite sprite = engine::Sprite::FromTexture(tex);
    auto& circle = Make<game::CircleImage>({200, 100}, {0, 0});
    circle.SetSprite(&sprite);
    circle.showPercent = 1.0f;
    circle.SetVerticesDirty();
    const auto& v = circle.Vertices();
    // Around the rectangle's centre, seen from a lower-left pivot.
    EXPECT_EQ(v[0].position, Vector3(100, 50, 0));
    // A UV is 0.5 plus the offset from the centre over the rectangle's size on that axis: 0.5 +
    // 100 / 200 = 1 to the right, 0.5 + 100 / 100 = 1.5 upwards.
    EXPECT_EQ(v[0].uv0, Vector2(0.5f, 0.5f));
    for (std::size_t i = 1; i < v.size(); ++i)
        EXPECT_NEAR(glm::length(Vector2(v[i].position) - Vector2(100, 50)), 100.0f, 1e-3f);
    // A quarter turn in, the rim is 100 units up: 1 in v, while 100 units right is 0.5 in u.
    EXPECT_NEAR(v[26].uv0.y, 1.5f, 1e-4f);
    EXPECT_NEAR(v[1].uv0.x, 1.0f, 1e-4f);
}

TEST_F(CustomGraphics, CircleFanCentreIsHalfTheUVExtent) {
    engine::Texture tex = MakeTexture(100, 100);
    engine::Sprite sprite = engine::Sprite::FromTexture(tex);
    // 50 of 100 texels make a UV extent of 0.5, and half of that is the 0.25 expected at the
    // centre.
    sprite.rect = engine::Rect{50, 50, 50, 50};
    auto& circle = Make<game::CircleImage>({200, 200});
    circle.SetSprite(&sprite);
    EXPECT_EQ(circle.Vertices()[0].uv0, Vector2(0.25f, 0.25f));
}

TEST_F(CustomGraphics, PreciseImageHitsOnlyInsideItsPolygon) {
    auto& precise = Make<game::PreciseImage>({400, 400});
    // The right half of the rectangle (local space, around the pivot).
    auto& poly = precise.GetGameObject().AddComponent<engine::PolygonCollider2D>();
    poly.SetPoints({{0, -200}, {200, -200}, {200, 200}, {0, 200}});
    ButtonOn(precise.GetGameObject(), "Precise");
    BackButton();

    // Both points lie in the 400-unit rectangle, which spans -200 to 200, so only the polygon can
    // tell them apart.
    Click(ScreenOf({100, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Precise"});
    Click(ScreenOf({-100, 0}));
    EXPECT_EQ(clicks.back(), "Back");
    EXPECT_EQ(precise.Polygon(), &poly);
}

TEST_F(CustomGraphics, PreciseImageWithoutPolygonTakesNoHitsAndSaysSoOnce) {
    auto& precise = Make<game::PreciseImage>({400, 400});
    ButtonOn(precise.GetGameObject(), "Precise");
    BackButton();
    Click(ScreenOf({0, 0}));
    // The second press repeats the failed hit test, which is what shows that the message is logged
    // once and not per press.
    Click(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Back"}));
    EXPECT_EQ(log.Count("UI: PreciseImage on Graphic has no PolygonCollider2D"), 1);
}

TEST_F(CustomGraphics, SpriteMeshImageWithoutSpriteIsTheStandardQuad) {
    auto& standard = Make<engine::ui::Image>({200, 100});
    auto& meshImage = Make<game::SpriteMeshImage>({200, 100});
    ASSERT_EQ(meshImage.Vertices().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(meshImage.Vertices()[i].position, standard.Vertices()[i].position);
        EXPECT_EQ(meshImage.Vertices()[i].uv0, standard.Vertices()[i].uv0);
    }
    EXPECT_EQ(meshImage.Indices(), standard.Indices());
}

TEST_F(CustomGraphics, SpriteMeshImageDrawsTheSpritesOwnMeshScaledToTheRect) {
    engine::Texture tex = MakeTexture(100, 100);
    engine::Sprite sprite = engine::Sprite::FromTexture(tex);  // 1 x 1 units around its centre
    // A diamond inside the picture.
    sprite.vertices = {{0, -0.5f}, {0.5f, 0}, {0, 0.5f}, {-0.5f, 0}, {0, 0}};
    // Each UV is its vertex plus 0.5: (0.5, 0) becomes (1, 0.5).
    sprite.uv = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}, {0.5f, 0.5f}};
    sprite.triangles = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    auto& image = Make<game::SpriteMeshImage>({200, 100});
    image.SetSprite(&sprite);
    image.SetColor({0, 1, 0, 1});

    const auto& v = image.Vertices();
    ASSERT_EQ(v.size(), 5u);
    // Each axis is scaled by the rectangle's own size: 0.5 * 200 = 100 across, 0.5 * 100 = 50 up.
    EXPECT_EQ(v[1].position, Vector3(100, 0, 0));
    EXPECT_EQ(v[2].position, Vector3(0, 50, 0));
    EXPECT_EQ(v[1].uv0, Vector2(1, 0.5f));
    EXPECT_EQ(v[3].color, (engine::Color32{0, 255, 0, 255}));
    EXPECT_EQ(image.Indices(), (std::vector<std::uint32_t>{4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0}));
}

TEST_F(CustomGraphics, TransparencyImageDrawsNothingButBlocksTaps) {
    auto& cover = Make<game::TransparencyImage>({400, 400});
    BackButton();
    EXPECT_TRUE(cover.Vertices().empty());
    const auto list = engine::ui::BuildDrawList();
    // Only the button behind is drawn.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].vertices.size(), 4u);

    // The cover has no button, yet it takes the hit, so the press doesn't reach the one behind.
    Click(ScreenOf({0, 0}));
    EXPECT_TRUE(clicks.empty());
    MouseMove(ScreenOf({0, 0}));
    EXPECT_TRUE(events->IsPointerOverGameObject());

    cover.SetRaycastTarget(false);
    Click(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
}

}  // namespace
