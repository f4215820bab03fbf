// One body saved with the board. In the board modes: its number level, world position (y moved
// into the frame of the first scene segment) and Euler angles in degrees; in the classic mode:
// its level, column (x) and row (y).
#pragma once

#include "engine/json/Field.h"

namespace game {

struct CubeInfo {
    int level = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    float rotationZ = 0.0f;

    static constexpr auto kFields = engine::json::Fields(
        engine::json::Field{"level", &CubeInfo::level}, engine::json::Field{"x", &CubeInfo::x},
        engine::json::Field{"y", &CubeInfo::y}, engine::json::Field{"z", &CubeInfo::z},
        engine::json::Field{"rotationX", &CubeInfo::rotationX},
        engine::json::Field{"rotationY", &CubeInfo::rotationY},
        engine::json::Field{"rotationZ", &CubeInfo::rotationZ});
};

}  // namespace game
