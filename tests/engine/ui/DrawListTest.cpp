/*
 * Tests how the graphics of all canvases become a list of draw batches. Each test builds a small
 * scene, calls BuildDrawList without running a frame, and checks batch order, textures, vertices,
 * colours and clip rectangles. A batch joins neighbouring graphics only, since drawing order has
 * to be kept. Group alpha, tint and clipping are applied while batching, on top of the mesh that
 * each graphic keeps.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::Vector2;
using engine::ui::CanvasGroup;
using engine::ui::Image;

class DrawList : public uitest::UITest {
protected:
    // Without a texture the image gets no sprite and its batch has a null texture. Images are
    // drawn in the order they are made under one parent.
    Image& MakeImage(engine::GameObject& parent, const engine::Texture* texture,
                     Vector2 pos = {0, 0}, Vector2 size = {200, 100}) {
        auto& img = Node("Image", parent, size, pos).AddComponent<Image>();
        if (texture) {
            // The image gets a plain pointer, so the fixture keeps the sprite alive. Each one sits
            // in its own unique_ptr and stays at its address when the vector grows.
            sprites.push_back(
                std::make_unique<engine::Sprite>(engine::Sprite::FromTexture(*texture)));
            img.SetSprite(sprites.back().get());
        }
        return img;
    }

    engine::Texture a{"a", 2, 2, std::vector<std::uint8_t>(16, 255)};
    engine::Texture b{"b", 2, 2, std::vector<std::uint8_t>(16, 255)};
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
};

TEST_F(DrawList, MergesConsecutiveGraphicsOfOneTexture) {
    auto& canvas = MakeCanvas().GetGameObject();
    MakeImage(canvas, &a);
    MakeImage(canvas, &a);
    MakeImage(canvas, &b);
    MakeImage(canvas, &a);

    const auto list = engine::ui::BuildDrawList();
    // The images use a, a, b, a. The first two share a batch, but the last cannot join them
    // because b is drawn in between.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].texture, &a);
    EXPECT_EQ(list[0].vertices.size(), 8u);
    // Each image has 4 vertices and 6 indices, and the second image's indices are moved up by 4 to
    // point at its own vertices.
    EXPECT_EQ(list[0].indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(list[1].texture, &b);
    EXPECT_EQ(list[2].texture, &a);
}

TEST_F(DrawList, VerticesAreScreenPixels) {
    auto& canvas = MakeCanvas().GetGameObject();
    MakeImage(canvas, nullptr, {100, 200});
    const auto list = engine::ui::BuildDrawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].texture, nullptr);
    // A canvas unit is half a pixel here, and the canvas centre is at (270, 480). The image's
    // centre is at (270 + 50, 480 + 100) = (320, 580) and it measures 100 x 50 pixels, so its
    // corners are (270, 555) and (370, 605).
    EXPECT_EQ(list[0].vertices[0].position, engine::Vector3(270, 555, 0));
    EXPECT_EQ(list[0].vertices[2].position, engine::Vector3(370, 605, 0));
}

TEST_F(DrawList, CanvasesDrawInSortingOrder) {
    auto& top = MakeCanvas(5, "Top").GetGameObject();
    auto& bottom = MakeCanvas(-1, "Bottom").GetGameObject();
    MakeImage(top, &a);
    MakeImage(bottom, &b);
    const auto list = engine::ui::BuildDrawList();
    ASSERT_EQ(list.size(), 2u);
    // The order -1 comes before 5 although its canvas was made later.
    EXPECT_EQ(list[0].texture, &b);
    EXPECT_EQ(list[1].texture, &a);
}

// One setup of two nested groups around an image of alpha 0.5. The expected value is the vertex
// alpha as a byte, and 0 means that nothing is drawn at all.
struct AlphaCase {
    const char* name;
    float outer, inner;
    bool ignoreParents;
    std::uint8_t expected;
};

class GroupAlpha : public DrawList, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(GroupAlpha, MultipliesIntoVertexColours) {
    const AlphaCase c = GetParam();
    auto& canvas = MakeCanvas().GetGameObject();
    auto& panel = Node("Panel", canvas, {500, 500});
    panel.AddComponent<CanvasGroup>().SetAlpha(c.outer);
    auto& inner = Node("Inner", panel, {400, 400});
    auto& group = inner.AddComponent<CanvasGroup>();
    group.SetAlpha(c.inner);
    group.SetIgnoreParentGroups(c.ignoreParents);
    Image& img = MakeImage(inner, &a);
    img.SetColor({1, 1, 1, 0.5f});

    const auto list = engine::ui::BuildDrawList();
    // A fully transparent image yields no batch, so there is no list[0] to look at.
    if (c.expected == 0) {
        EXPECT_TRUE(list.empty());
        return;
    }
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].vertices[0].color.a, c.expected);
    // Only alpha is scaled; the colour channels are left as they are.
    EXPECT_EQ(list[0].vertices[0].color.r, 255);
    // Alpha is applied when batching: the kept mesh still has the graphic's own colour.
    EXPECT_EQ(img.Vertices()[0].color.a, 128);
}

// The bytes are 255 x 0.5 x the group alphas, rounded: 127.5 gives 128, a further 0.5 x 0.5 gives
// 32, and with the parent ignored only the inner 0.5 counts, giving 64. The lambda names each
// case, and GoogleTest requires such names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, GroupAlpha,
                         ::testing::Values(AlphaCase{"Opaque", 1, 1, false, 128},
                                           AlphaCase{"Nested", 0.5f, 0.5f, false, 32},
                                           AlphaCase{"IgnoresParents", 0.25f, 0.5f, true, 64},
                                           AlphaCase{"Hidden", 0, 1, false, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DrawList, TintMultipliesWithoutRebuilding) {
    auto& canvas = MakeCanvas().GetGameObject();
    Image& img = MakeImage(canvas, &a);
    // Builds the mesh once so that the count taken next is settled. A tint must then change the
    // output, 255 x 0.5 to 128, without raising it.
    engine::ui::BuildDrawList();
    const int built = img.RebuildCount();
    img.SetTint({0.5f, 1, 1, 1});
    const auto list = engine::ui::BuildDrawList();
    EXPECT_EQ(list[0].vertices[0].color.r, 128);
    EXPECT_EQ(img.RebuildCount(), built);
}

TEST_F(DrawList, InactiveAndDisabledGraphicsAreLeftOut) {
    auto& canvas = MakeCanvas().GetGameObject();
    Image& hidden = MakeImage(canvas, &a);
    Image& disabled = MakeImage(canvas, &b);
    MakeImage(canvas, &a);
    hidden.GetGameObject().SetActive(false);
    disabled.SetEnabled(false);
    const auto list = engine::ui::BuildDrawList();
    ASSERT_EQ(list.size(), 1u);
    // Four vertices are one image: neither the inactive object nor the disabled component adds
    // any.
    EXPECT_EQ(list[0].vertices.size(), 4u);
}

TEST_F(DrawList, MasksClipTheirSubtree) {
    auto& canvas = MakeCanvas().GetGameObject();
    auto& viewport = Node("Viewport", canvas, {400, 200});
    viewport.AddComponent<engine::ui::RectMask2D>();
    MakeImage(viewport, &a, {0, 0}, {1000, 1000});
    MakeImage(canvas, &a);
    const auto list = engine::ui::BuildDrawList();
    // Both images use the same texture, but a differing clip rectangle keeps them in separate
    // batches.
    ASSERT_EQ(list.size(), 2u);
    // The 400 x 200 viewport is 200 x 100 pixels around (270, 480), so it starts at (170, 430).
    // The larger image inside does not widen it.
    EXPECT_FLOAT_EQ(list[0].clipX, 170.0f);
    EXPECT_FLOAT_EQ(list[0].clipY, 430.0f);
    EXPECT_FLOAT_EQ(list[0].clipWidth, 200.0f);
    EXPECT_FLOAT_EQ(list[0].clipHeight, 100.0f);
    // A width of 0 marks a batch without clipping, as the second image lies outside the mask's
    // subtree.
    EXPECT_EQ(list[1].clipWidth, 0.0f);
}

}  // namespace
