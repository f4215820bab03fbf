// What OnCollisionEnter and OnCollisionStay receive: the other side of the contact. The pointers
// are valid during the callback only; keep a Ref to anything needed later.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    // The other collider, its Rigidbody (null for static scenery) and its GameObject.
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    // This body's velocity minus the other's, as they were when the step began: for a new
    // contact, the speed of the impact.
    Vector3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
