#include "tools/artgen/BallMeshes.h"

#include "tools/artgen/Decal.h"
#include "tools/artgen/Solids.h"

namespace artgen {

namespace {

// Bodies stop short of the unit box by the decal's lift, so body and decal together fit it.
constexpr float kBodyRadius = 0.495f;

void RingOfPoints(std::vector<Vec3>& out, int count, float radius, float z, float phase) {
    for (int i = 0; i < count; ++i) {
        const float a = (float(i) + phase) * kTau / float(count) + kPi / 2.0f;
        out.push_back({radius * std::cos(a), radius * std::sin(a), z});
    }
}

// Joins two rings of a gem; rings half a step apart make triangular facets. `shift` lines the
// second ring up so that its point i sits between points i and i + 1 of the first.
void Band(Mesh& mesh, const std::vector<Vec3>& a, const std::vector<Vec3>& b, std::uint32_t shift) {
    const auto n = std::uint32_t(a.size());
    auto add = [&](Vec3 p) { return mesh.Add({p, Vec3(0.0f), Vec2(p.x + 0.5f, p.y + 0.5f)}); };
    auto facet = [&](Vec3 p, Vec3 q, Vec3 r) {
        std::uint32_t i = add(p), j = add(q), k = add(r);
        const Vec3 n0 = glm::cross(q - p, r - p);
        if (glm::dot(n0, (p + q + r) / 3.0f) < 0.0f) std::swap(j, k);
        mesh.AddTriangle(kBodySlot, i, j, k);
    };
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t next = (i + 1) % n;
        const Vec3& bi = b[(i + shift) % n];
        const Vec3& bnext = b[(i + 1 + shift) % n];
        facet(a[i], a[next], bi);
        facet(a[next], bnext, bi);
    }
}

}  // namespace

const std::vector<BallStyle>& BallStyles() {
    static const std::vector<BallStyle> styles{
        {"ball_classic", "smooth sphere", ClassicBall},
        {"ball_gem", "cut gem: octagonal tables front and back, faceted crown and girdle", GemBall},
        {"ball_planet", "small planet with a thin tilted ring (the ring is body)", PlanetBall},
        {"ball_dice", "rounded dice cube", DiceBall},
        {"ball_melon", "melon with ten soft ridges and a stem nub", MelonBall},
        {"ball_star", "sphere with sixteen short rounded spikes", StarBall},
    };
    return styles;
}

Mesh ClassicBall(Detail detail) {
    Mesh mesh = Mesh::WithSlots(2);
    const int around = ByDetail(detail, 64, 32, 16, 12);
    AddRadialSurface(mesh, kBodySlot, around, around / 2, [](Vec3) { return kBodyRadius; });
    AddFrontAndBackDecals(mesh, kDecalSlot, kBodySlot, {.half = 0.33f});
    return mesh;
}

// The cut gem is flat facets at every level of detail; only its decals get coarser.
Mesh GemBall(Detail) {
    Mesh mesh = Mesh::WithSlots(2);
    constexpr int kSides = 8;
    constexpr float kTableZ = 0.4f, kCrownZ = 0.25f, kGirdleZ = 0.06f;
    std::vector<std::vector<Vec3>> rings(6);
    RingOfPoints(rings[0], kSides, 0.29f, -kTableZ, 0.5f);
    RingOfPoints(rings[1], kSides, 0.43f, -kCrownZ, 0.0f);
    RingOfPoints(rings[2], kSides, kBodyRadius, -kGirdleZ, 0.5f);
    RingOfPoints(rings[3], kSides, kBodyRadius, kGirdleZ, 0.5f);
    RingOfPoints(rings[4], kSides, 0.43f, kCrownZ, 0.0f);
    RingOfPoints(rings[5], kSides, 0.29f, kTableZ, 0.5f);
    const std::uint32_t shifts[] = {1, 0, 0, 1, 0};
    for (std::size_t i = 0; i + 1 < rings.size(); ++i)
        Band(mesh, rings[i], rings[i + 1], shifts[i]);
    AddPolygon(mesh, kBodySlot, rings.front(), Vec3(0, 0, -1));
    AddPolygon(mesh, kBodySlot, rings.back(), Vec3(0, 0, 1));
    FlatNormals(mesh, kBodySlot);
    AddFrontAndBackDecals(mesh, kDecalSlot, kBodySlot, {.half = 0.25f});
    return mesh;
}

Mesh PlanetBall(Detail detail) {
    Mesh mesh = Mesh::WithSlots(2);
    constexpr float kPlanet = 0.34f;
    // No tiny version: fewer than 16 around, the decals' cut slivers turn over.
    const int around = ByDetail(detail, 56, 28, 16, 16);
    AddRadialSurface(mesh, kBodySlot, around, around / 2, [](Vec3) { return kPlanet; });
    // The decals drape over the planet alone; the ring comes after so it passes in front.
    AddFrontAndBackDecals(mesh, kDecalSlot, kBodySlot, {.half = 0.235f});

    Mesh ring = Mesh::WithSlots(1);
    constexpr float kInner = 0.405f, kOuter = kBodyRadius, kThick = 0.006f;
    const int steps = ByDetail(detail, 72, 36, 20, 20);
    for (float side : {-1.0f, 1.0f}) {
        AddSurface(
            ring, 0, steps, 1,
            [&](float u, float v) {
                const float a = u * kTau, r = Mix(kInner, kOuter, v);
                return Vec3(r * std::cos(a), side * kThick, r * std::sin(a));
            },
            [&](Vec3) { return Vec3(0.0f, side, 0.0f); });
    }
    for (float r : {kInner, kOuter}) {
        const float out = r == kOuter ? 1.0f : -1.0f;
        AddSurface(
            ring, 0, steps, 1,
            [&](float u, float v) {
                const float a = u * kTau;
                return Vec3(r * std::cos(a), Mix(-kThick, kThick, v), r * std::sin(a));
            },
            [&](Vec3 p) { return Vec3(p.x, 0.0f, p.z) * out; });
    }
    // Tipped 45° so both arcs pass clear of the number, above and below it: whichever side of
    // the planet faces the camera, the ring never covers the digits. Turned a little for a
    // jaunty look.
    TransformSubmesh(ring, 0, [](Vec3 p) {
        const float tip = Radians(-45.0f), turn = Radians(14.0f);
        const Vec3 tipped(p.x, p.y * std::cos(tip) - p.z * std::sin(tip),
                          p.y * std::sin(tip) + p.z * std::cos(tip));
        return Vec3(tipped.x * std::cos(turn) - tipped.y * std::sin(turn),
                    tipped.x * std::sin(turn) + tipped.y * std::cos(turn), tipped.z);
    });
    AppendSubmesh(mesh, kBodySlot, ring, 0);
    return mesh;
}

Mesh DiceBall(Detail detail) {
    Mesh mesh = Mesh::WithSlots(2);
    AddRoundedBox(mesh, kBodySlot, Vec3(0.0f), Vec3(0.4f), 0.15f, ByDetail(detail, 5, 2, 1, 1));
    SmoothNormals(mesh, kBodySlot);
    AddFrontAndBackDecals(mesh, kDecalSlot, kBodySlot, {.half = 0.3f});
    return mesh;
}

Mesh MelonBall(Detail detail) {
    Mesh mesh = Mesh::WithSlots(2);
    // Longitudes in tens, so every groove and every ridge has a column of vertices of its own.
    const int around = ByDetail(detail, 100, 60, 20, 10);
    AddRadialSurface(mesh, kBodySlot, around, ByDetail(detail, 40, 20, 8, 6), [](Vec3 d) {
        constexpr int kRidges = 10;
        // Phase puts the middle of a ridge, not a groove, under the number.
        const float phi = std::atan2(d.z, d.x) + kPi / 2.0f + kPi / kRidges;
        const float groove = std::pow(0.5f + 0.5f * std::cos(kRidges * phi), 8.0f);
        const float side = std::sqrt(std::max(0.0f, 1.0f - d.y * d.y));
        const float stem = 0.044f * std::exp(-(1.0f - d.y) * 90.0f);
        // Slightly squat, like a real melon; the stem makes up the height.
        const float squat = 1.0f / std::sqrt(d.y * d.y / 0.83f + (1.0f - d.y * d.y));
        return kBodyRadius * squat * (1.0f - 0.05f * groove * side) + stem;
    });
    SmoothNormals(mesh, kBodySlot);
    AddFrontAndBackDecals(mesh, kDecalSlot, kBodySlot, {.half = 0.3f});
    return mesh;
}

// The star's core, which its spikes stand on.
constexpr float kCore = 0.36f;
// How far from its axis a spike reaches, as an angle.
constexpr float kSpikeWidth = 0.40f;

// Directions for a coarse star: every spike's tip, rings around each tip at fractions of the
// spike's width, and an even spread over the rest of the core. Points nearly on top of one
// another (where two spikes' feet meet) are kept once.
std::vector<Vec3> StarDirections(const std::vector<Vec3>& spikes, const std::vector<float>& rings,
                                 int around, int coreSpread) {
    std::vector<Vec3> out;
    auto add = [&](Vec3 d) {
        for (const Vec3& o : out)
            if (glm::dot(o, d) > std::cos(0.06f)) return;
        out.push_back(d);
    };
    for (const Vec3& axis : spikes) {
        add(axis);
        const Vec3 side = glm::normalize(
            glm::cross(axis, std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
        const Vec3 other = glm::cross(axis, side);
        for (std::size_t r = 0; r < rings.size(); ++r) {
            for (int k = 0; k < around; ++k) {
                // Each ring turned half a step from the last, so the facets between are even.
                const float turn = (float(k) + 0.5f * float(r % 2)) * kTau / float(around);
                const float tilt = rings[r] * kSpikeWidth;
                add(std::cos(tilt) * axis +
                    std::sin(tilt) * (std::cos(turn) * side + std::sin(turn) * other));
            }
        }
    }
    // A Fibonacci spread over the sphere; points on a spike are already covered by its rings.
    for (int i = 0; i < coreSpread; ++i) {
        const float y = 1.0f - 2.0f * (float(i) + 0.5f) / float(coreSpread);
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const float phi = float(i) * kPi * (3.0f - std::sqrt(5.0f));
        const Vec3 d(r * std::cos(phi), y, r * std::sin(phi));
        const bool onSpike = std::any_of(spikes.begin(), spikes.end(), [&](const Vec3& s) {
            return glm::dot(d, s) > std::cos(kSpikeWidth * 1.2f);
        });
        if (!onSpike) add(d);
    }
    return out;
}

Mesh StarBall(Detail detail) {
    Mesh mesh = Mesh::WithSlots(2);
    std::vector<Vec3> spikes;
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * kTau / 8.0f;
        spikes.push_back({std::cos(a), std::sin(a), 0.0f});
    }
    for (float z : {-1.0f, 1.0f}) {
        for (int i = 0; i < 4; ++i) {
            const float a = (float(i) + 0.5f) * kTau / 4.0f, up = Radians(36.0f);
            spikes.push_back(
                {std::cos(up) * std::cos(a), std::cos(up) * std::sin(a), z * std::sin(up)});
        }
    }
    auto radius = [&](Vec3 d) {
        float lift = 0.0f;
        for (const Vec3& spike : spikes) {
            const float angle = std::acos(std::clamp(glm::dot(d, spike), -1.0f, 1.0f));
            const float s = Clamp01(angle / kSpikeWidth);
            // A cone whose tip is rounded off (a hyperbola) and whose foot melts into the ball.
            constexpr float kTip = 0.22f;
            const float cone = 1.0f - (std::sqrt(s * s + kTip * kTip) - kTip) /
                                          (std::sqrt(1.0f + kTip * kTip) - kTip);
            lift = std::max(lift, cone * Smoothstep(1.0f, 0.55f, s));
        }
        return kCore + (kBodyRadius - kCore) * lift;
    };
    if (detail == Detail::Fine) {
        AddRadialSurface(mesh, kBodySlot, 120, 60, radius);
    } else {
        // Drawn small, the star's vertices are placed where its shape is: every tip is a vertex
        // however few there are, where a coarse grid would blunt most of them. One ring a spike
        // is as coarse as the spikes allow, so the smallest two versions are the same (and the
        // smallest is left out).
        const std::vector<float> rings =
            ByDetail<std::vector<float>>(detail, {}, {0.25f, 0.5f, 0.75f, 1.0f}, {1.0f}, {1.0f});
        const int around = ByDetail(detail, 0, 8, 4, 4);
        const int spread = ByDetail(detail, 0, 160, 40, 40);
        AddStarShapedHull(mesh, kBodySlot, StarDirections(spikes, rings, around, spread), radius);
    }
    SmoothNormals(mesh, kBodySlot);
    AddFrontAndBackDecals(mesh, kDecalSlot, kBodySlot, {.half = 0.235f});
    return mesh;
}

}  // namespace artgen
