#pragma once

#include <optional>
#include <string>

#include "engine/json/Field.h"

namespace game {

// A ball style: its shop icon and the mesh the balls of the ball mode wear.
struct BallInfo {
    int ID = 0;
    std::optional<std::string> IconName;
    std::optional<std::string> MeshName;

    static constexpr auto kFields =
        engine::json::Fields(engine::json::Field{"ID", &BallInfo::ID},
                             engine::json::Field{"IconName", &BallInfo::IconName},
                             engine::json::Field{"MeshName", &BallInfo::MeshName});
};

}  // namespace game
