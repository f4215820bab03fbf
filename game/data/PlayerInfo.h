// The player's whole progress, kept as one archive file. The field order is the key order of the
// file, which must not change.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/Field.h"
#include "game/data/ModelInfo.h"

namespace game {

// A default-built object has no progress records: GameData::ModelInfo creates each one when its
// mode is first asked for.
struct PlayerInfo {
    float FileVersion = 0.0f;
    // Local time written by GameData::WriteNowTime, from which the dial's cooldown of 1800 seconds
    // is counted. Absent or unreadable text counts as a cooldown that is over.
    std::optional<std::string> ResurgenceTime;
    bool IsShake = false;
    int Gold = 0;
    std::optional<ModelInfo> BallInfo;
    // Inside this struct the name means this progress record, not the saved-body type CubeInfo.
    std::optional<ModelInfo> CubeInfo;
    std::optional<ModelInfo> CubeSZInfo;
    // GameData also uses this record for any game type other than Ball, Cube and CubeSZ.
    std::optional<ModelInfo> ClassicInfo;
    // Using a prop takes one off its count and is refused at zero.
    int SmokeBallCount = 0;
    int HeavyBallCount = 0;
    int SelectBallID = 0;
    int SelectSkinID = 0;
    // Both lists are created with their first ID, and GameData adds no ID twice.
    std::optional<std::vector<int>> BallIDList;
    std::optional<std::vector<int>> SkinIDList;

    // Follows the member order above; a new member needs its own entry here to have a key in the
    // file.
    static constexpr auto kFields =
        engine::json::Fields(engine::json::Field{"FileVersion", &PlayerInfo::FileVersion},
                             engine::json::Field{"ResurgenceTime", &PlayerInfo::ResurgenceTime},
                             engine::json::Field{"IsShake", &PlayerInfo::IsShake},
                             engine::json::Field{"Gold", &PlayerInfo::Gold},
                             engine::json::Field{"BallInfo", &PlayerInfo::BallInfo},
                             engine::json::Field{"CubeInfo", &PlayerInfo::CubeInfo},
                             engine::json::Field{"CubeSZInfo", &PlayerInfo::CubeSZInfo},
                             engine::json::Field{"ClassicInfo", &PlayerInfo::ClassicInfo},
                             engine::json::Field{"SmokeBallCount", &PlayerInfo::SmokeBallCount},
                             engine::json::Field{"HeavyBallCount", &PlayerInfo::HeavyBallCount},
                             engine::json::Field{"SelectBallID", &PlayerInfo::SelectBallID},
                             engine::json::Field{"SelectSkinID", &PlayerInfo::SelectSkinID},
                             engine::json::Field{"BallIDList", &PlayerInfo::BallIDList},
                             engine::json::Field{"SkinIDList", &PlayerInfo::SkinIDList});
};

}  // namespace game
