// One point of a contact between two colliders, as one side of it sees it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct ContactPoint {
    Vector3 point{0.0f};
    // Points from the other collider towards this one (up for a body resting on the floor).
    Vector3 normal{0.0f};
    // Distance between the surfaces; negative when they overlap.
    float separation = 0.0f;
};

}  // namespace engine
