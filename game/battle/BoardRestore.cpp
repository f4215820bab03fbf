#include "game/battle/BoardRestore.h"

#include <algorithm>
#include <cmath>

#include "game/data/ArchiveLimits.h"

namespace game {
namespace {

constexpr float kTolerance = BoardRestore::kTolerance;
// The smallest body play makes (the size rule's floor with an archive inside its limits).
constexpr float kMinSize = 0.1f - 1e-4f;

bool Finite(const CubeInfo& c) {
    return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z) &&
           std::isfinite(c.rotationX) && std::isfinite(c.rotationY) && std::isfinite(c.rotationZ);
}

// The body's inscribed circle (radius r) lies inside the room. A body (ball or cube) that does not
// cross a wall has its inscribed circle inside, however it is turned.
bool Inside(const CubeInfo& c, float r, const BoardLimits& room) {
    return std::fabs(c.x) + r <= room.halfWidth + kTolerance &&
           c.y - r >= room.floor - kTolerance && c.y + r <= room.top + kTolerance &&
           std::fabs(c.z) <= room.halfDepth;
}

struct Placed {
    float x, y, r;
};

// Two bodies that do not overlap have inscribed circles that do not overlap either.
bool Overlaps(const std::vector<Placed>& kept, float x, float y, float r) {
    for (const Placed& p : kept) {
        const float reach = BoardRestore::ClosestCentres(p.r, r);
        const float dx = p.x - x;
        const float dy = p.y - y;
        if (reach > 0.0f && dx * dx + dy * dy < reach * reach) return true;
    }
    return false;
}

}  // namespace

float BoardRestore::ClosestCentres(float r1, float r2) {
    return std::max(r1, r2);
}

BoardRestore::Result BoardRestore::Filter(const std::vector<CubeInfo>& saved,
                                          const BoardLimits& limits,
                                          const std::function<float(int)>& sizeOf) {
    Result result;
    std::vector<Placed> placed;
    // Bodies that do not overlap cover at most the room's area with their inscribed circles;
    // once that is full, nothing further can fit and no more pairs need testing.
    const float roomArea = 2.0f * limits.halfWidth * (limits.top - limits.floor);
    float coveredArea = 0.0f;
    for (const CubeInfo& c : saved) {
        if (c.level < 1 || c.level > ArchiveLimits::kMaxBodyLevel) {
            ++result.level;
            continue;
        }
        const float size = sizeOf(c.level);
        if (!std::isfinite(size) || size < kMinSize || size > 2.0f * limits.halfWidth) {
            ++result.level;
            continue;
        }
        const float r = size * 0.5f;
        if (!Finite(c) || !Inside(c, r, limits)) {
            ++result.outside;
            continue;
        }
        const float area = 3.14159265f * r * r;
        if (coveredArea + area > roomArea + kTolerance || Overlaps(placed, c.x, c.y, r)) {
            ++result.noRoom;
            continue;
        }
        coveredArea += area;
        placed.push_back({c.x, c.y, r});
        result.kept.push_back(c);
    }
    return result;
}

}  // namespace game
