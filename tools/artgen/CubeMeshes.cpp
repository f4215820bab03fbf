#include "tools/artgen/CubeMeshes.h"

#include "tools/artgen/BallMeshes.h"
#include "tools/artgen/Decal.h"
#include "tools/artgen/Solids.h"

namespace artgen {

namespace {

constexpr float kHalf = 0.495f;
// The crown's points carry small balls whose tops touch the unit box.
constexpr float kCrownTip = 0.47f, kPearl = 0.026f;

// Height of the crown's rim along its perimeter (t in [0, 1)): points at the corners and the
// middles of the sides, with rounded dips between them.
float CrownRim(float t, float base, float tip) {
    return Mix(base, tip, std::pow(1.0f - std::abs(std::sin(8.0f * kPi * t)), 1.6f));
}

// A point on the perimeter of a square of half-size `half` in x, z, starting at a corner.
Vec3 AroundSquare(float t, float half, float y) {
    const float s = t * 4.0f;
    const int side = std::min(int(s), 3);
    const float f = (s - float(side)) * 2.0f - 1.0f;
    switch (side) {
        case 0:
            return {f * half, y, -half};
        case 1:
            return {half, y, f * half};
        case 2:
            return {-f * half, y, half};
        default:
            return {-half, y, -f * half};
    }
}

void AddQuad(Mesh& mesh, int submesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    AddPolygon(mesh, submesh, {a, b, c, d}, outward);
}

// Samples around the crown: a multiple of 32, so every point and every dip is a vertex.
void AddCrown(Mesh& mesh, float baseY, int kSamples) {
    constexpr float kOuter = 0.445f, kWall = 0.05f, kDip = 0.36f, kTip = kCrownTip;
    for (int j = 0; j < kSamples; ++j) {
        const float t0 = float(j) / kSamples, t1 = float(j + 1) / kSamples;
        const float h0 = CrownRim(t0, kDip, kTip), h1 = CrownRim(t1, kDip, kTip);
        const Vec3 ob0 = AroundSquare(t0, kOuter, baseY), ob1 = AroundSquare(t1, kOuter, baseY);
        const Vec3 ot0 = AroundSquare(t0, kOuter, h0), ot1 = AroundSquare(t1, kOuter, h1);
        const Vec3 ib0 = AroundSquare(t0, kOuter - kWall, baseY);
        const Vec3 ib1 = AroundSquare(t1, kOuter - kWall, baseY);
        const Vec3 it0 = AroundSquare(t0, kOuter - kWall, h0);
        const Vec3 it1 = AroundSquare(t1, kOuter - kWall, h1);
        const Vec3 mid = (ob0 + ob1) * 0.5f;
        const Vec3 out = glm::normalize(Vec3(mid.x, 0.0f, mid.z));
        AddQuad(mesh, kBodySlot, ob0, ob1, ot1, ot0, out);
        AddQuad(mesh, kBodySlot, ib0, ib1, it1, it0, -out);
        AddQuad(mesh, kBodySlot, ot0, ot1, it1, it0, glm::cross(ot1 - ot0, out));
        // Hidden on the block, but it closes the crown, so its back faces may be skipped.
        AddQuad(mesh, kBodySlot, ob0, ob1, ib1, ib0, Vec3(0.0f, -1.0f, 0.0f));
    }
}

// A small cut stone: an octahedron stretched to `radii`.
void AddJewel(Mesh& mesh, Vec3 centre, Vec3 radii) {
    const Vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int x = 0; x < 2; ++x) {
        for (int y = 2; y < 4; ++y) {
            for (int z = 4; z < 6; ++z) {
                const Vec3 a = centre + axes[x] * radii, b = centre + axes[y] * radii;
                const Vec3 c = centre + axes[z] * radii;
                AddPolygon(mesh, kBodySlot, {a, b, c}, axes[x] + axes[y] + axes[z]);
            }
        }
    }
}

}  // namespace

Mesh NumberCube(Detail detail) {
    Mesh mesh = Mesh::WithSlots(2);
    AddRoundedBox(mesh, kBodySlot, Vec3(0.0f), Vec3(kHalf), 0.07f, ByDetail(detail, 4, 2, 1, 1));
    SmoothNormals(mesh, kBodySlot);
    // The decals lie on the flat of the faces, inside the rounded edges: one cell is exact.
    AddFrontAndBackDecals(mesh, kDecalSlot, kBodySlot, {.half = 0.4f});
    return mesh;
}

Mesh TrophyCube(Detail detail) {
    Mesh mesh = Mesh::WithSlots(2);
    constexpr float kTop = 0.28f;
    const Vec3 centre(0.0f, (kTop - kHalf) * 0.5f, 0.0f);
    const Vec3 half(kHalf, (kTop + kHalf) * 0.5f, kHalf);
    AddRoundedBox(mesh, kBodySlot, centre, half, 0.07f, 1);
    AddFrontAndBackDecals(mesh, kDecalSlot, kBodySlot,
                          {.centre = Vec2(0.0f, centre.y), .half = 0.3f});
    AddCrown(mesh, kTop - 0.01f, ByDetail(detail, 96, 64, 32, 32));
    constexpr float kJewelY = 0.385f, kJewelOut = 0.455f;
    for (const Vec2 dir : {Vec2(0, -1), Vec2(1, 0), Vec2(0, 1), Vec2(-1, 0)}) {
        const Vec3 centreOfJewel(dir.x * kJewelOut, kJewelY, dir.y * kJewelOut);
        const Vec3 radii(dir.x == 0.0f ? 0.045f : 0.03f, 0.055f, dir.y == 0.0f ? 0.045f : 0.03f);
        AddJewel(mesh, centreOfJewel, radii);
    }
    FlatNormals(mesh, kBodySlot);
    Mesh pearls = Mesh::WithSlots(1);
    for (int k = 0; k < 8; ++k) {
        const Vec3 at = AroundSquare(float(k) / 8.0f, 0.445f - 0.025f, kCrownTip);
        const std::uint32_t first = std::uint32_t(pearls.vertices.size());
        const int around = ByDetail(detail, 16, 8, 6, 6);
        AddRadialSurface(pearls, 0, around, around / 2, [](Vec3) { return kPearl; });
        for (auto i = first; i < pearls.vertices.size(); ++i)
            pearls.vertices[i].position += at;
    }
    AppendSubmesh(mesh, kBodySlot, pearls, 0);
    return mesh;
}

Mesh Plank() {
    Mesh mesh = Mesh::WithSlots(2);
    const Vec3 half(0.5f, 0.09f, 0.06f);
    constexpr float kBevel = 0.025f, kLift = 0.002f, kInset = 0.03f;
    AddRoundedBox(mesh, 1, Vec3(0.0f), half, kBevel, 3);
    SmoothNormals(mesh, 1);
    for (float side : {-1.0f, 1.0f}) {
        AddSurface(
            mesh, 0, 8, 1,
            [&](float u, float v) {
                // u along +x on both faces, as on the number decals.
                const float x = 2.0f * u - 1.0f;
                return Vec3(x * (half.x - kInset), (2.0f * v - 1.0f) * (half.y - kInset),
                            side * (half.z + kLift));
            },
            [&](Vec3) { return Vec3(0.0f, 0.0f, side); });
    }
    return mesh;
}

Mesh LockRing() {
    Mesh mesh = Mesh::WithSlots(1);
    AddTorus(mesh, 0, 0.41f, 0.085f, 64, 24);
    TransformSubmesh(mesh, 0, [](Vec3 p) { return Vec3(p.x, -p.z, p.y); });
    return mesh;
}

}  // namespace artgen
