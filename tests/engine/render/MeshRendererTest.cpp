/*
 * Checks that a mesh renderer keeps its own materials and that the render scene's list follows a
 * renderer's life. The tests build objects in the fixture's world, change a material, a switch or
 * the object's state, and read the result back. No pixels are compared: what counts is the slot
 * contents and whether the renderer's address is in the list.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;

class MeshRendererTest : public testsupport::EngineTest {};

TEST_F(MeshRendererTest, EachRendererOwnsItsMaterialCopies) {
    Material body;
    body.name = "Body";
    body.color = Color{1, 0, 0, 1};
    Material number;
    number.name = "Number";
    auto& a = World().CreateGameObject("A").AddComponent<MeshRenderer>();
    auto& b = World().CreateGameObject("B").AddComponent<MeshRenderer>();
    a.SetMaterials({number, body});
    b.SetMaterials({number, body});

    a.GetMaterial(1)->color = Color{0, 0, 1, 1};
    EXPECT_EQ(a.GetMaterial(1)->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(b.GetMaterial(1)->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(body.color, (Color{1, 0, 0, 1})) << "the template is untouched";
    EXPECT_EQ(a.GetMaterial(0)->name, "Number");
    // Two materials were set, so index 2 is one past the end and gives null.
    EXPECT_EQ(a.GetMaterial(2), nullptr);
}

TEST_F(MeshRendererTest, SetMaterialFillsASlotAndAddsSlotsUpToIt) {
    auto& r = World().CreateGameObject("R").AddComponent<MeshRenderer>();
    Material glow;
    glow.color = Color{0, 1, 0, 1};
    r.SetMaterial(glow, 1);
    // Filling slot 1 leaves two slots, and slot 0, which the test did not set, holds a white
    // material.
    ASSERT_EQ(r.MaterialCount(), 2);
    EXPECT_EQ(r.GetMaterial(1)->color, glow.color);
    EXPECT_EQ(r.GetMaterial(0)->color, Color::White());
}

TEST_F(MeshRendererTest, OnlyEnabledRenderersOfActiveObjectsAreListedForDrawing) {
    auto& go = World().CreateGameObject("Body");
    auto& r = go.AddComponent<MeshRenderer>();
    // A reference, so every search below sees the current list; the address is compared and not
    // followed, which keeps the search valid after the renderer is destroyed.
    const auto& listed = engine::RenderScene::MeshRenderers().Items();
    auto isListed = [&] { return std::find(listed.begin(), listed.end(), &r) != listed.end(); };
    EXPECT_TRUE(isListed());
    r.SetEnabled(false);
    EXPECT_FALSE(isListed());
    r.SetEnabled(true);
    go.SetActive(false);
    EXPECT_FALSE(isListed());
    go.SetActive(true);
    EXPECT_TRUE(isListed());
    World().Destroy(go);
    RunFrames(1);
    EXPECT_FALSE(isListed());
}

TEST_F(MeshRendererTest, AWorldTornDownLeavesNoRendererListed) {
    World().CreateGameObject("Body").AddComponent<MeshRenderer>();
    m_engine.reset();
    EXPECT_TRUE(engine::RenderScene::MeshRenderers().Items().empty());
}

}  // namespace
