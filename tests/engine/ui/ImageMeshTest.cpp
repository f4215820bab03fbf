/*
 * Checks the vertices, indices and UVs that Image and RawImage generate for their rectangles. Each
 * test builds an image of known size on a canvas, sets its sprite and type, and then reads the
 * mesh back through Vertices and Indices. Positions are relative to the pivot: a pivot of (0, 0)
 * puts the lower-left corner at the origin, while the default centres the rectangle on it. Helpers
 * reduce larger meshes to their covered area or their distinct x positions, so that those tests do
 * not depend on vertex order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::Vector2;
using engine::ui::Image;
using uitest::Rt;

// Fills four bytes per pixel with 255. The width is widened to size_t first, so the whole product
// is computed in that type.
engine::Texture MakeTexture(int w, int h) {
    return engine::Texture("tex", w, h,
                           std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255));
}

class ImageMesh : public testsupport::EngineTest {
protected:
    // Puts the image on a canvas of its own. The pivot matters to callers because it shifts every
    // vertex: a width of 200 runs from 0 to 200 with pivot 0, but from -100 to 100 with the
    // default.
    Image& MakeImage(Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        auto& canvas = uitest::CreateCanvas(World(), "Canvas");
        auto& node = uitest::CreateNode(World(), "Image", &canvas.GetTransform(), size);
        Rt(node).SetPivot(pivot);
        return node.AddComponent<Image>();
    }

    // Area covered by the mesh's triangles, in layout units.
    static float Area(Image& image) {
        const auto& v = image.Vertices();
        const auto& idx = image.Indices();
        float area = 0.0f;
        // Testing i + 2 instead of subtracting from the unsigned size keeps an empty index list
        // from wrapping around; its area is 0.
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const Vector2 a(v[idx[i]].position), b(v[idx[i + 1]].position),
                c(v[idx[i + 2]].position);
            // Half the absolute cross product, so winding does not matter. Overlapping triangles
            // are counted twice, which makes an area check also catch overlaps.
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }

    // Collapses vertices that share a column, so a sliced mesh yields just its cut positions. The
    // comparison is exact, which suits the whole numbers used here.
    static std::set<float> Xs(Image& image) {
        std::set<float> xs;
        for (const auto& v : image.Vertices())
            xs.insert(v.position.x);
        return xs;
    }

    engine::Texture texture = MakeTexture(30, 30);
};

TEST_F(ImageMesh, SimpleIsAQuadOfTheRectWithTheSpritesUVs) {
    engine::Texture atlas = MakeTexture(100, 100);
    engine::Sprite sprite = engine::Sprite::FromTexture(atlas);
    // The lower right part of the atlas, 50 x 25 pixels from (50, 0), becomes u 0.5 to 1 and v 0
    // to 0.25.
    sprite.rect = engine::Rect{50, 0, 50, 25};
    Image& image = MakeImage({200, 100}, {0, 0});
    image.SetSprite(&sprite);

    ASSERT_EQ(image.Vertices().size(), 4u);
    // Both triangles share the diagonal from vertex 0, the lower left, to vertex 2, the upper
    // right. Several tests rely on this order and read only those two corners.
    EXPECT_EQ(image.Indices(), (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0}));
    const auto& v = image.Vertices();
    EXPECT_EQ(v[0].position, engine::Vector3(0, 0, 0));
    EXPECT_EQ(v[2].position, engine::Vector3(200, 100, 0));
    EXPECT_EQ(v[0].uv0, Vector2(0.5f, 0.0f));
    EXPECT_EQ(v[2].uv0, Vector2(1.0f, 0.25f));
    EXPECT_EQ(image.MainTexture(), &atlas);
}

TEST_F(ImageMesh, PreserveAspectFitsTheSpriteInsideTheRect) {
    engine::Texture wide = MakeTexture(100, 50);
    engine::Sprite sprite = engine::Sprite::FromTexture(wide);
    Image& image = MakeImage({100, 100});
    image.SetSprite(&sprite);
    image.SetPreserveAspect(true);
    const auto& v = image.Vertices();
    // A 2:1 sprite in a 100 x 100 rectangle keeps the full width and gets a height of 50, centred
    // as -25 to 25.
    EXPECT_FLOAT_EQ(v[0].position.y, -25.0f);
    EXPECT_FLOAT_EQ(v[2].position.y, 25.0f);
    EXPECT_FLOAT_EQ(v[2].position.x, 50.0f);
}

TEST_F(ImageMesh, SlicedKeepsTheBordersAndStretchesTheMiddle) {
    engine::Sprite sprite = engine::Sprite::FromTexture(texture);
    sprite.border = engine::Vector4(10, 10, 10, 10);
    Image& image = MakeImage({100, 60});
    image.SetSprite(&sprite);
    image.SetType(Image::Type::Sliced);

    // Nine separate quads: 9 x 4 vertices and 9 x 6 indices, with no vertices shared between
    // neighbours.
    EXPECT_EQ(image.Vertices().size(), 36u);
    EXPECT_EQ(image.Indices().size(), 54u);
    EXPECT_EQ(Xs(image), (std::set<float>{-50, -40, 40, 50}));
    std::set<float> us;
    for (const auto& v : image.Vertices())
        us.insert(v.uv0.x);
    // The cuts lie 10 pixels from each side of the 30 pixel texture. The expected values use the
    // same float divisions so that they can be compared exactly.
    EXPECT_EQ(us, (std::set<float>{0.0f, 10.0f / 30.0f, 20.0f / 30.0f, 1.0f}));
    EXPECT_FLOAT_EQ(Area(image), 100.0f * 60.0f);

    // Dropping the centre leaves eight quads and removes 80 x 40 from the covered area.
    image.SetFillCenter(false);
    EXPECT_EQ(image.Vertices().size(), 32u);
    EXPECT_FLOAT_EQ(Area(image), 100.0f * 60.0f - 80.0f * 40.0f);
}

TEST_F(ImageMesh, SlicedBordersShrinkWhenTheRectIsTooSmall) {
    engine::Sprite sprite = engine::Sprite::FromTexture(texture);
    sprite.border = engine::Vector4(10, 0, 30, 0);
    Image& image = MakeImage({20, 60});
    image.SetSprite(&sprite);
    image.SetType(Image::Type::Sliced);
    // 10 + 30 shares the 20 units as 5 + 15.
    EXPECT_EQ(Xs(image), (std::set<float>{-10, -5, 10}));
}

// With nothing to keep unstretched, the sliced type falls back to the single quad.
TEST_F(ImageMesh, SlicedWithoutBorderIsSimple) {
    engine::Sprite sprite = engine::Sprite::FromTexture(texture);
    Image& image = MakeImage({100, 60});
    image.SetSprite(&sprite);
    image.SetType(Image::Type::Sliced);
    EXPECT_EQ(image.Vertices().size(), 4u);
}

// The origin is read according to the method: 0 and 1 are left and right for a horizontal fill,
// bottom and top for a vertical one.
struct LinearFillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    float amount;
    engine::Vector4 bounds;  // xmin, ymin, xmax, ymax of the drawn quad
    engine::Vector4 uv;
};

class LinearFill : public ImageMesh, public ::testing::WithParamInterface<LinearFillCase> {};

TEST_P(LinearFill, CutsTheQuadAndItsUVsAtTheFillAmount) {
    const LinearFillCase& c = GetParam();
    engine::Sprite sprite = engine::Sprite::FromTexture(texture);
    Image& image = MakeImage({200, 100}, {0, 0});
    image.SetSprite(&sprite);
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(c.amount);
    const auto& v = image.Vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(engine::Vector4(v[0].position.x, v[0].position.y, v[2].position.x, v[2].position.y),
              c.bounds);
    EXPECT_EQ(engine::Vector4(v[0].uv0.x, v[0].uv0.y, v[2].uv0.x, v[2].uv0.y), c.uv);
}

// A fill cuts position and UV by the same share, so the picture is cropped and not squeezed.
// FromRight at 0.25 keeps the last 50 of 200 units, x 150 to 200, and with them u 0.75 to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinearFill,
    ::testing::Values(
        LinearFillCase{
            "FromLeft", Image::FillMethod::Horizontal, 0, 0.25f, {0, 0, 50, 100}, {0, 0, 0.25f, 1}},
        LinearFillCase{"FromRight",
                       Image::FillMethod::Horizontal,
                       1,
                       0.25f,
                       {150, 0, 200, 100},
                       {0.75f, 0, 1, 1}},
        LinearFillCase{
            "FromBottom", Image::FillMethod::Vertical, 0, 0.5f, {0, 0, 200, 50}, {0, 0, 1, 0.5f}},
        LinearFillCase{
            "FromTop", Image::FillMethod::Vertical, 1, 0.5f, {0, 50, 200, 100}, {0, 0.5f, 1, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

class RadialFill : public ImageMesh, public ::testing::WithParamInterface<float> {};

// Eighths of a turn land on corners or side midpoints, where the swept share of the square is
// exactly the fill amount.
TEST_P(RadialFill, CoversTheFilledShareOfTheRect) {
    Image& image = MakeImage({200, 100});
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillOrigin(static_cast<int>(Image::Origin360::Top));
    image.SetFillAmount(GetParam());
    EXPECT_NEAR(Area(image), GetParam() * 200.0f * 100.0f, 0.05f);
}

// At 0.125 the sweep ends in the top-right corner and covers one triangle of 100 x 50 / 2 = 2500,
// an eighth of 20000. At 0.25 it covers the whole top-right quarter, 5000.
INSTANTIATE_TEST_SUITE_P(Amounts, RadialFill,
                         ::testing::Values(0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.0f));

TEST_F(ImageMesh, RadialFillSweepsClockwiseFromItsOrigin) {
    Image& image = MakeImage({200, 100});
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillOrigin(static_cast<int>(Image::Origin360::Top));
    image.SetFillAmount(0.25f);
    const auto& v = image.Vertices();
    // Centre, top middle, top-right corner, right middle.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(image.Indices().size(), 6u);
    EXPECT_NEAR(v[1].position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(v[1].position.y, 50.0f, 1e-3f);
    EXPECT_NEAR(v[2].position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(v[2].position.y, 50.0f, 1e-3f);
    EXPECT_NEAR(v[3].position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(v[3].position.y, 0.0f, 1e-3f);

    image.SetFillClockwise(false);
    // Swept the other way from the top, the quarter ends at the middle of the left side.
    EXPECT_NEAR(image.Vertices()[3].position.x, -100.0f, 1e-3f);
}

TEST_F(ImageMesh, NearlyEmptyFillDrawsNothing) {
    Image& image = MakeImage({200, 100});
    image.SetType(Image::Type::Filled);
    // The amount is not zero, yet it is small enough to be treated as empty, so no sliver is
    // drawn.
    image.SetFillAmount(0.0005f);
    EXPECT_TRUE(image.Vertices().empty());
    // Amounts above 1 are clamped when they are set.
    image.SetFillAmount(2.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
}

TEST_F(ImageMesh, SetNativeSizeUsesTheSpritePixels) {
    engine::Texture tex = MakeTexture(64, 32);
    engine::Sprite sprite = engine::Sprite::FromTexture(tex, 200.0f);
    Image& image = MakeImage({10, 10});
    image.SetSprite(&sprite);
    image.SetNativeSize();
    // 200 pixels per unit is two sprite pixels a layout unit.
    EXPECT_EQ(Rt(image.GetGameObject()).SizeDelta(), Vector2(32, 16));
}

TEST_F(ImageMesh, RawImageShowsItsUVRect) {
    auto& canvas = uitest::CreateCanvas(World(), "Canvas");
    auto& node = uitest::CreateNode(World(), "Raw", &canvas.GetTransform(), {100, 100});
    auto& raw = node.AddComponent<engine::ui::RawImage>();
    raw.SetTexture(&texture);
    raw.SetUVRect(engine::Rect{0.5f, 0.0f, 0.5f, 0.5f});
    // Vertex 2 is the upper-right corner, so it gets the far corner of the UV rectangle: 0.5 + 0.5
    // and 0 + 0.5.
    EXPECT_EQ(raw.Vertices()[2].uv0, Vector2(1.0f, 0.5f));
    EXPECT_EQ(raw.MainTexture(), &texture);
}

}  // namespace
