/*
 * Supplies the record types that the JSON tests share and one fully filled sample. Each record
 * lists its members in kFields, pairing a JSON key with a pointer to the member, and the reader
 * and writer work from that list. The defaulted comparisons let a test check a whole record at
 * once.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace engine::json::test {

struct CubeInfo {
    int level = 0;
    float x = 0;
    float y = 0;
    static constexpr auto kFields = engine::json::Fields(
        engine::json::Field{"level", &CubeInfo::level}, engine::json::Field{"x", &CubeInfo::x},
        engine::json::Field{"y", &CubeInfo::y});
    bool operator==(const CubeInfo&) const = default;
};

// The numbers are what the JSON holds, so renumbering a value would change the meaning of text
// already written.
enum class AwardType { Gold = 0, SmokeBall = 1, HeavyBall = 2 };

struct AwardInfo {
    AwardType type = AwardType::Gold;
    int count = 0;
    static constexpr auto kFields =
        Fields(Field{"type", &AwardInfo::type}, Field{"count", &AwardInfo::count});
    bool operator==(const AwardInfo&) const = default;
};

// Shaped like the player archive: every kind of member a save file uses.
struct SaveRecord {
    int score = 0;
    bool soundOn = true;
    float volume = 1.0f;
    double playTime = 0.0;
    std::string title;
    std::optional<std::string> playerName;
    std::optional<AwardInfo> pendingAward;
    // Three states are distinct here: no list (null), an empty list ([]) and a filled one.
    std::optional<std::vector<CubeInfo>> cubes;
    std::vector<int> bestScores;
    AwardType lastAward = AwardType::Gold;
    static constexpr auto kFields = Fields(
        Field{"score", &SaveRecord::score}, Field{"soundOn", &SaveRecord::soundOn},
        Field{"volume", &SaveRecord::volume}, Field{"playTime", &SaveRecord::playTime},
        Field{"title", &SaveRecord::title}, Field{"playerName", &SaveRecord::playerName},
        Field{"pendingAward", &SaveRecord::pendingAward}, Field{"cubes", &SaveRecord::cubes},
        Field{"bestScores", &SaveRecord::bestScores}, Field{"lastAward", &SaveRecord::lastAward});
    bool operator==(const SaveRecord&) const = default;
};

// Every member differs from its default, so one that is skipped in reading or writing shows up in
// a comparison.
inline SaveRecord FullSave() {
    SaveRecord save;
    save.score = 1234;
    save.soundOn = false;
    save.volume = 0.8f;
    save.playTime = 61.25;
    save.title = "Best run";
    save.playerName = "Ann";
    save.pendingAward = AwardInfo{AwardType::HeavyBall, 3};
    // 2.2f has no exact binary form, so it brings out the long digits in written text; 0.5f and
    // -2.0f are exact.
    save.cubes = std::vector<CubeInfo>{{1, 0.5f, -2.0f}, {4, 2.2f, 10.0f}};
    save.bestScores = {900, 450};
    save.lastAward = AwardType::SmokeBall;
    return save;
}

}  // namespace engine::json::test
