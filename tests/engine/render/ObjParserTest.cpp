/*
 * Checks the reading of OBJ text into a mesh, both through the resource loader with fixture files
 * and by calling the parser directly. The loader tests look at submesh ranges, shared vertices and
 * the mirrored z axis; the parser tests look at what is filled in when a file gives no normals or
 * materials, and at the error text for malformed input.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/ObjParser.h"
#include "engine/render/RenderLoaders.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Mesh;
using engine::ObjParser;
using engine::Vector3;

class ObjLoaderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoots({std::filesystem::path(DOUBLEDROP_RENDER_FIXTURES)});
        engine::RegisterRenderLoaders();
    }
};

TEST_F(ObjLoaderTest, UsemtlGroupsBecomeSubmeshesInOrderOfAppearance) {
    const Mesh* mesh = engine::Resources::Load<Mesh>("two_materials");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "two_materials");
    ASSERT_EQ(mesh->SubMeshCount(), 2);
    // Nine indices are three triangles: the quad fans into two, and the late face adds the third.
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 9u) << "the quad (fanned) and the late wood face";
    EXPECT_EQ(mesh->GetSubMesh(1).indexCount, 3u);
    // An index past the last submesh gives an empty range.
    EXPECT_EQ(mesh->GetSubMesh(2).indexCount, 0u);
    // Corners shared by position, uv and normal are one vertex.
    EXPECT_EQ(mesh->vertices.size(), 5u);
    const auto metal = mesh->GetSubMesh(1);
    const Vector3 third = mesh->vertices[mesh->triangles[metal.indexStart + 2]];
    EXPECT_EQ(third, Vector3(0, 0, -2)) << "z is mirrored into the left-handed world";
    EXPECT_EQ(mesh->normals[0], Vector3(0, 0, -1));
    EXPECT_EQ(mesh->uv[2], engine::Vector2(1, 1));
}

TEST_F(ObjLoaderTest, MissingFileIsNullWithoutALogLine) {
    EXPECT_EQ(engine::Resources::Load<Mesh>("no_such_mesh"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ObjParserTest, FilesWithoutNormalsOrMaterialsGetSmoothNormalsAndOneSubmesh) {
    const auto mesh = ObjParser::Parse("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "tri");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->SubMeshCount(), 1);
    // Without material groups the submesh list stays empty, yet the count is 1.
    EXPECT_TRUE(mesh->submeshes.empty());
    ASSERT_EQ(mesh->normals.size(), 3u);
    // The triangle lies in the z = 0 plane, so its normal is along z; the sign is left open.
    EXPECT_NEAR(std::abs(mesh->normals[0].z), 1.0f, 1e-5f);
}

TEST(ObjParserTest, RejectsBrokenFilesWithTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3: bad vertex reference 3"},
        {"v 0 0\n", "line 1: a position needs x y z"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs three vertices"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1/4 2 3\n", "line 4: bad vertex reference 1/4"},
        {"v 0 0 0\n", "line 1: no faces"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ObjParser::Parse(c.text, "broken", &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
