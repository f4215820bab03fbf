/*
 * Forces archive numbers into their ranges and adds to counters without overflow. Bound passes the
 * player's counters and the four progress records through one Bounder, which collects the names of
 * the fields it had to change.
 */
#include "game/data/ArchiveLimits.h"

#include <algorithm>

namespace game {
namespace {

class Bounder {
public:
    void Clamp(int& value, int lo, int hi, const std::string& name) {
        const int bounded = std::clamp(value, lo, hi);
        if (bounded == value) return;
        value = bounded;
        changed.push_back(name);
    }

    void Model(std::optional<ModelInfo>& model, const std::string& prefix) {
        // An absent record stays absent; GameData creates it when its mode is first used.
        if (!model) return;
        ModelInfo& m = *model;
        constexpr int kMax = ArchiveLimits::kMaxCount;
        Clamp(m.Exp, 0, kMax, prefix + ".Exp");
        Clamp(m.Grade, 1, kMax, prefix + ".Grade");
        Clamp(m.Level, 1, ArchiveLimits::kMaxModeLevel, prefix + ".Level");
        // Must come after the clamp of Level, which sets the limit: Level 1 allows up to 11, Level
        // 25 up to min(32, 35) = 32.
        Clamp(m.BestLevel, 0,
              std::min(ArchiveLimits::kMaxBodyLevel, m.Level + ArchiveLimits::kBestLevelLead),
              prefix + ".BestLevel");
        Clamp(m.Score, 0, kMax, prefix + ".Score");
        Clamp(m.BestScore, 0, kMax, prefix + ".BestScore");
    }

    std::vector<std::string> changed;
};

}  // namespace

std::vector<std::string> ArchiveLimits::Bound(PlayerInfo& info) {
    Bounder b;
    b.Clamp(info.Gold, 0, kMaxCount, "Gold");
    b.Model(info.BallInfo, "BallInfo");
    b.Model(info.CubeInfo, "CubeInfo");
    b.Model(info.CubeSZInfo, "CubeSZInfo");
    b.Model(info.ClassicInfo, "ClassicInfo");
    b.Clamp(info.SmokeBallCount, 0, kMaxCount, "SmokeBallCount");
    b.Clamp(info.HeavyBallCount, 0, kMaxCount, "HeavyBallCount");
    // A member of a local object is not moved on return by itself; std::move spares a copy.
    return std::move(b.changed);
}

int ArchiveLimits::Add(int value, long long delta) {
    // Both operands fit in 32 bits, so their sum cannot overflow 64.
    const long long sum =
        static_cast<long long>(value) + std::clamp<long long>(delta, -(1LL << 32), 1LL << 32);
    // For example, 999,999,990 plus 20 stops at 999,999,999.
    return static_cast<int>(std::clamp<long long>(sum, -kMaxCount, kMaxCount));
}

}  // namespace game
