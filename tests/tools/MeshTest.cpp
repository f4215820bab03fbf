#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "tests/tools/Generated.h"
#include "tests/tools/ObjReader.h"

namespace {

using artgentest::ObjFile;
using artgentest::ObjGroup;

struct MeshCase {
    const char* path;
    int submeshes;
    bool numbered;  // slot0 holds the number decals over slot1, the body
    bool ball;      // rolls with a sphere collider of radius 0.5
    int lods = 0;   // coarser versions beside the finest
    int lod = 0;    // which version a case reads: 0 the finest, 1... the coarser ones

    std::string Suffix() const { return lod == 0 ? "" : "_lod" + std::to_string(lod); }
};

void PrintTo(const MeshCase& m, std::ostream* os) {
    *os << m.path << m.Suffix();
}

const MeshCase kFinest[] = {
    {"Cube/Ball/ball_classic", 2, true, true, 3},
    {"Cube/Ball/ball_gem", 2, true, true, 0},
    {"Cube/Ball/ball_planet", 2, true, true, 2},
    {"Cube/Ball/ball_dice", 2, true, true, 2},
    {"Cube/Ball/ball_melon", 2, true, true, 3},
    {"Cube/Ball/ball_star", 2, true, true, 2},
    {"Cube/cube", 2, true, false, 2},
    {"Cube/cube_yj2048", 2, true, false, 2},
    {"Cube/plank", 2, false, false},
    {"Cube/ring", 1, false, false},
};

// Every version of every mesh: the coarser ones are drawn as often as the finest.
std::vector<MeshCase> EveryVersion() {
    std::vector<MeshCase> all;
    for (const MeshCase& m : kFinest)
        for (int lod = 0; lod <= m.lods; ++lod) {
            MeshCase version = m;
            version.lod = lod;
            all.push_back(version);
        }
    return all;
}

const std::vector<MeshCase> kMeshes = EveryVersion();

class MeshFile : public ::testing::TestWithParam<MeshCase> {
protected:
    // Each version is generated and read once for all the tests of it.
    static const ObjFile& Read(const MeshCase& m) {
        static std::map<std::string, ObjFile> read;
        const std::string key = m.path + m.Suffix();
        auto it = read.find(key);
        if (it == read.end())
            it = read.emplace(key,
                              artgentest::ReadObj(artgentest::FileOf(m.path, m.Suffix() + ".obj")))
                     .first;
        return it->second;
    }
};

// Where the line through (x, y) along z crosses the group's triangles.
std::vector<float> CrossingsAlongZ(const ObjGroup& group, glm::vec2 xy) {
    std::vector<float> zs;
    for (const auto& t : group.triangles) {
        const glm::vec2 a(t[0].position), b(t[1].position), c(t[2].position);
        const float det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
        if (std::abs(det) < 1e-12f) continue;
        const float wa = ((b.y - c.y) * (xy.x - c.x) + (c.x - b.x) * (xy.y - c.y)) / det;
        const float wb = ((c.y - a.y) * (xy.x - c.x) + (a.x - c.x) * (xy.y - c.y)) / det;
        const float wc = 1.0f - wa - wb;
        if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f) continue;
        zs.push_back(wa * t[0].position.z + wb * t[1].position.z + wc * t[2].position.z);
    }
    return zs;
}

TEST_P(MeshFile, HasOneObjectAndItsSubmeshesInSlotOrder) {
    const ObjFile obj = Read(GetParam());
    EXPECT_EQ(obj.objects, 1);
    ASSERT_EQ(int(obj.groups.size()), GetParam().submeshes);
    for (std::size_t i = 0; i < obj.groups.size(); ++i) {
        EXPECT_EQ(obj.groups[i].material, "slot" + std::to_string(i));
        EXPECT_FALSE(obj.groups[i].triangles.empty()) << "submesh " << i << " is empty";
    }
}

TEST_P(MeshFile, FitsTheUnitBoxAroundTheOrigin) {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& g : Read(GetParam()).groups)
        for (const auto& t : g.triangles)
            for (const auto& c : t) {
                lo = glm::min(lo, c.position);
                hi = glm::max(hi, c.position);
            }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(lo[axis], -0.5f - 1e-5f) << "axis " << axis;
        EXPECT_LE(hi[axis], 0.5f + 1e-5f) << "axis " << axis;
        // Filling the box: a body much smaller than its unit size would look lost.
        EXPECT_GT(hi[axis] - lo[axis], 0.1f) << "axis " << axis;
    }
}

TEST_P(MeshFile, TrianglesFaceTheWayTheirNormalsSay) {
    for (const auto& g : Read(GetParam()).groups) {
        for (const auto& t : g.triangles) {
            const glm::vec3 face =
                glm::cross(t[1].position - t[0].position, t[2].position - t[0].position);
            ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle in " << g.material;
            const glm::vec3 normals = t[0].normal + t[1].normal + t[2].normal;
            ASSERT_GT(glm::dot(face, normals), 0.0f)
                << "wound against its normals in " << g.material << " at " << t[0].position.x
                << ", " << t[0].position.y << ", " << t[0].position.z;
            for (const auto& c : t)
                ASSERT_NEAR(glm::length(c.normal), 1.0f, 1e-3f);
        }
    }
}

// The sidecar says every mesh is closed, so the renderer skips back faces: each body edge must
// be shared by two triangles that run along it in opposite directions, or a hole shows the
// background through the body. Decal patches are open.
TEST_P(MeshFile, BodiesAreClosedAndWoundOneWay) {
    auto key = [](glm::vec3 p) {
        return std::array<long, 3>{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f),
                                   std::lround(p.z * 1e4f)};
    };
    const ObjFile& obj = Read(GetParam());
    // The last slot is the body; any before it are decals on it.
    for (std::size_t g = obj.groups.size() - 1; g < obj.groups.size(); ++g) {
        std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
        for (const auto& t : obj.groups[g].triangles)
            for (int k = 0; k < 3; ++k) {
                const auto a = key(t[k].position), b = key(t[(k + 1) % 3].position);
                if (a != b) ++edges[{a, b}];
            }
        for (const auto& [edge, count] : edges) {
            const auto back = edges.find({edge.second, edge.first});
            ASSERT_EQ(count, back == edges.end() ? 0 : back->second)
                << "open or doubled edge in " << obj.groups[g].material << " from "
                << edge.first[0] * 1e-4 << ", " << edge.first[1] * 1e-4 << ", "
                << edge.first[2] * 1e-4;
        }
    }
}

std::vector<MeshCase> Only(bool MeshCase::*property) {
    std::vector<MeshCase> chosen;
    for (const MeshCase& m : kMeshes)
        if (m.*property) chosen.push_back(m);
    return chosen;
}

class BallFile : public MeshFile {};
class NumberedFile : public MeshFile {};

TEST_P(BallFile, FillsItsCollider) {
    float reach = 0.0f;
    for (const auto& t : Read(GetParam()).groups[1].triangles)
        for (const auto& c : t)
            reach = std::max(reach, glm::length(glm::vec2(c.position)));
    // Seen from the camera the outline meets a collider of radius 0.5.
    EXPECT_GT(reach, 0.47f);
    EXPECT_LT(reach, 0.62f);
}

// Every decal point floats just off the body surface under it, on the side it faces: in
// front of the body (never buried, never fighting it for depth), but hugging it.
TEST_P(NumberedFile, DecalsHugTheBodyFrontAndBack) {
    const ObjFile obj = Read(GetParam());
    // A coarser version's facets bend more between its vertices (the melon's grooves most), so
    // the corners of its cut patch sit farther off them.
    const float most = GetParam().lod == 0 ? 0.01f : 0.02f;
    int front = 0, back = 0;
    for (const auto& t : obj.groups[0].triangles) {
        for (const auto& c : t) {
            ASSERT_GE(c.uv.x, 0.0f);
            ASSERT_LE(c.uv.x, 1.0f);
            ASSERT_GE(c.uv.y, 0.0f);
            ASSERT_LE(c.uv.y, 1.0f);
            const float side = c.position.z < 0.0f ? -1.0f : 1.0f;
            (side < 0.0f ? front : back)++;
            std::optional<float> gap;
            for (float z : CrossingsAlongZ(obj.groups[1], glm::vec2(c.position))) {
                // Along z, then across the surface: > 0 when the body lies behind the decal.
                const float g = (z - c.position.z) * -side * std::abs(c.normal.z);
                if (g > -0.02f && (!gap || std::abs(g) < std::abs(*gap))) gap = g;
            }
            ASSERT_TRUE(gap.has_value())
                << "decal point off the body at " << c.position.x << ", " << c.position.y;
            ASSERT_GT(*gap, 0.001f)
                << "decal sinks into the body at " << c.position.x << ", " << c.position.y;
            ASSERT_LT(*gap, most) << "decal floats off the body at " << c.position.x << ", "
                                  << c.position.y;
        }
    }
    EXPECT_GT(front, 0);
    EXPECT_GT(back, 0);
}

// The loader mirrors z, so the file's +z patch faces the camera: there u grows along +x. The -z
// patch faces the camera after a half turn about y: there u grows along -x. v grows along +y.
TEST_P(NumberedFile, DecalsReadUprightOnBothSides) {
    for (const auto& t : Read(GetParam()).groups[0].triangles) {
        const float side = t[0].position.z < 0.0f ? -1.0f : 1.0f;
        const glm::vec3 e1 = t[1].position - t[0].position, e2 = t[2].position - t[0].position;
        const glm::vec2 d1 = t[1].uv - t[0].uv, d2 = t[2].uv - t[0].uv;
        const float det = d1.x * d2.y - d2.x * d1.y;
        ASSERT_NE(det, 0.0f);
        const glm::vec3 alongU = (e1 * d2.y - e2 * d1.y) / det;
        const glm::vec3 alongV = (e2 * d1.x - e1 * d2.x) / det;
        ASSERT_GT(alongU.x * side, 0.0f);
        ASSERT_GT(alongV.y, 0.0f);
    }
}

// Nothing of the body (a planet's ring, a crown's jewel) passes between the viewer and the
// middle of either decal, where the digits are.
TEST_P(NumberedFile, NothingCoversTheDigits) {
    const ObjFile& obj = Read(GetParam());
    for (float side : {-1.0f, 1.0f}) {
        glm::vec2 lo(1.0f), hi(-1.0f);
        for (const auto& t : obj.groups[0].triangles)
            for (const auto& c : t)
                if (c.position.z * side > 0.0f) {
                    lo = glm::min(lo, glm::vec2(c.position));
                    hi = glm::max(hi, glm::vec2(c.position));
                }
        const glm::vec2 mid = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f * 0.7f;
        for (const auto& t : obj.groups[0].triangles) {
            for (const auto& c : t) {
                const glm::vec2 xy(c.position);
                if (c.position.z * side <= 0.0f ||
                    glm::any(glm::greaterThan(glm::abs(xy - mid), half)))
                    continue;
                for (float z : CrossingsAlongZ(obj.groups[1], xy))
                    ASSERT_LT((z - c.position.z) * side, 0.0f)
                        << "body in front of the digits at " << xy.x << ", " << xy.y;
            }
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<MeshCase>& info) {
    const std::string path = info.param.path;
    return path.substr(path.rfind('/') + 1) + info.param.Suffix();
}

INSTANTIATE_TEST_SUITE_P(Meshes, MeshFile, ::testing::ValuesIn(kMeshes), CaseName);
INSTANTIATE_TEST_SUITE_P(Meshes, BallFile, ::testing::ValuesIn(Only(&MeshCase::ball)), CaseName);
INSTANTIATE_TEST_SUITE_P(Meshes, NumberedFile, ::testing::ValuesIn(Only(&MeshCase::numbered)),
                         CaseName);

}  // namespace
