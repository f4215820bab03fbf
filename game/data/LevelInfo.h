#pragma once

#include "engine/json/Field.h"

namespace game {

// The experience a mode must collect while its grade equals ID.
struct LevelInfo {
    int ID = 0;
    int Score = 0;

    static constexpr auto kFields = engine::json::Fields(
        engine::json::Field{"ID", &LevelInfo::ID}, engine::json::Field{"Score", &LevelInfo::Score});
};

}  // namespace game
