// The closest collider a ray met.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    // Valid until the end of the frame at most; keep a Ref for longer.
    Collider* collider = nullptr;

    GameObject* gameObject() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
