/*
 * Geometry, material and trigger changes count a revision and tell the body holding the collider,
 * if there is one. Trigger and owner changes move the world's structure version, so that contacts
 * look up again what they remembered.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// NaN and infinity are refused too; the setter then keeps its old value.
bool ValidMaterial(float value, const char* what) {
    if (std::isfinite(value) && value >= 0.0f) return true;
    Log::Error(std::string("Physics: ") + what + " must be zero or more, not " +
               std::to_string(value));
    return false;
}

}  // namespace

void Collider::Changed() {
    ++m_revision;
    if (PhysicsBody* body = m_body.Get()) body->NoteRevised();
}

void Collider::SetOwner(Component* owner) {
    // Naming the same owner again must not move the version, which would make the contacts drop
    // their memo.
    if (m_owner.Get() == owner) return;
    m_owner = owner;
    BumpWorldStructure();
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == m_isTrigger) return;
    m_isTrigger = trigger;
    Changed();
    // What its contacts report (triggers or collisions) changes with it.
    BumpWorldStructure();
}

void Collider::SetCenter(Vector3 center) {
    m_center = center;
    Changed();
}

void Collider::SetFriction(float friction) {
    if (!ValidMaterial(friction, "friction")) return;
    m_friction = friction;
    Changed();
}

void Collider::SetBounciness(float bounciness) {
    if (!ValidMaterial(bounciness, "bounciness")) return;
    // 1.5 is stored as 1, while -0.5 was already refused above.
    m_bounciness = bounciness > 1.0f ? 1.0f : bounciness;
    Changed();
}

// Starts at the collider's own object; an inactive Rigidbody is passed over, so one on a parent
// can take its place.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        for (Rigidbody* rb : t->GetGameObject().GetComponents<Rigidbody>()) {
            if (rb->IsActiveAndEnabled()) return rb;
        }
    }
    return nullptr;
}

}  // namespace engine
