// A half line in world space: where it starts and where it heads (unit length).
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
