// The progress of one mode: experience and grade, best body level, current level (scene
// segment), score, best score and the board left when the player went away.
#pragma once

#include <optional>
#include <vector>

#include "engine/json/Field.h"
#include "game/data/CubeInfo.h"

namespace game {

struct ModelInfo {
    int Exp = 0;
    int Grade = 0;
    int BestLevel = 0;
    int Level = 0;
    int Score = 0;
    int BestScore = 0;
    std::optional<std::vector<CubeInfo>> CubeDataList;

    // The values of a new game of a mode.
    static ModelInfo New() {
        ModelInfo m;
        m.Grade = 1;
        m.Level = 1;
        return m;
    }

    static constexpr auto kFields =
        engine::json::Fields(engine::json::Field{"Exp", &ModelInfo::Exp},
                             engine::json::Field{"Grade", &ModelInfo::Grade},
                             engine::json::Field{"BestLevel", &ModelInfo::BestLevel},
                             engine::json::Field{"Level", &ModelInfo::Level},
                             engine::json::Field{"Score", &ModelInfo::Score},
                             engine::json::Field{"BestScore", &ModelInfo::BestScore},
                             engine::json::Field{"CubeDataList", &ModelInfo::CubeDataList});
};

}  // namespace game
