/*
 * Keeps a Rigidbody's settings and velocities in its own fields and, while a live Bullet body
 * stands for it, works on that body too. LiveBody() makes the choice: velocities are read from
 * Bullet when it returns a body and from the fields otherwise. Velocity writes go to both, with
 * frozen axes zeroed. Settings go through Changed(), which marks the body as revised.
 * AddExplosionForce() feeds AddForce(), whose impulse and velocity-change modes end in
 * SetVelocity().
 */
#include "engine/physics/Rigidbody.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {

// Infinity would pass the >= 0 test alone, so isfinite() is what refuses it; zero is accepted.
bool ValidDamping(float value, const char* what) {
    if (std::isfinite(value) && value >= 0.0f) return true;
    Log::Error(std::string("Physics: ") + what + " must be zero or more, not " +
               std::to_string(value));
    return false;
}

}  // namespace

// Null unless the body still stands for this component, so callers fall back to the stored fields
// instead of touching a Bullet body that no longer represents it.
btRigidBody* Rigidbody::LiveBody() const {
    PhysicsBody* body = m_body.Get();
    return body && body->StandsFor(*this) ? &body->Bullet() : nullptr;
}

// The revision rises even without a body; one that exists is told as well, whether or not it still
// stands for this component.
void Rigidbody::Changed() {
    ++m_revision;
    if (PhysicsBody* body = m_body.Get()) body->NoteRevised();
}

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::Error("Physics: mass must be positive, not " + std::to_string(mass));
        return;
    }
    m_mass = mass;
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    if (!ValidDamping(drag, "drag")) return;
    m_drag = drag;
    Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!ValidDamping(drag, "angular drag")) return;
    m_angularDrag = drag;
    Changed();
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == m_useGravity) return;
    m_useGravity = use;
    Changed();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == m_isKinematic) return;
    m_isKinematic = kinematic;
    // Whatever the body had while held (a kinematic body's velocity comes from its motion) must
    // not fling it once it is let go: it starts at rest, and velocities set after this call
    // are kept.
    m_velocity = Vector3(0.0f);
    // The fields are cleared directly because SetVelocity() and SetAngularVelocity() return early
    // once the kinematic flag is set.
    m_angularVelocity = Vector3(0.0f);
    m_pendingForce = Vector3(0.0f);
    if (btRigidBody* body = LiveBody()) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->clearForces();
    }
    Changed();
    // Whether its contacts are reported (a kinematic body against scenery is not) changes too.
    BumpWorldStructure();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    m_constraints = constraints;
    // The new constraints must be stored first: passing the current velocities back through the
    // setters strips the frozen axes, so (3, 2, 0) becomes (3, 0, 0) under FreezePositionY. This
    // also wakes a live dynamic body.
    SetVelocity(Velocity());
    SetAngularVelocity(AngularVelocity());
    Changed();
}

Vector3 Rigidbody::MaskLinear(Vector3 v) const {
    using RC = RigidbodyConstraints;
    if (HasConstraint(m_constraints, RC::FreezePositionX)) v.x = 0.0f;
    if (HasConstraint(m_constraints, RC::FreezePositionY)) v.y = 0.0f;
    if (HasConstraint(m_constraints, RC::FreezePositionZ)) v.z = 0.0f;
    return v;
}

Vector3 Rigidbody::MaskAngular(Vector3 v) const {
    using RC = RigidbodyConstraints;
    if (HasConstraint(m_constraints, RC::FreezeRotationX)) v.x = 0.0f;
    if (HasConstraint(m_constraints, RC::FreezeRotationY)) v.y = 0.0f;
    if (HasConstraint(m_constraints, RC::FreezeRotationZ)) v.z = 0.0f;
    return v;
}

Vector3 Rigidbody::Velocity() const {
    if (btRigidBody* body = LiveBody()) return FromBullet(body->getLinearVelocity());
    return m_velocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (m_isKinematic) return;
    m_velocity = MaskLinear(velocity);
    if (btRigidBody* body = LiveBody()) {
        body->setLinearVelocity(ToBullet(m_velocity));
        body->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    if (btRigidBody* body = LiveBody()) return FromBullet(body->getAngularVelocity());
    return m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (m_isKinematic) return;
    m_angularVelocity = MaskAngular(velocity);
    if (btRigidBody* body = LiveBody()) {
        body->setAngularVelocity(ToBullet(m_angularVelocity));
        body->activate(true);
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (m_isKinematic) return;
    switch (mode) {
        case ForceMode::Impulse:
            // An impulse changes the velocity at once: 10 on a mass of 2 adds 5. SetMass() keeps
            // the divisor above zero.
            SetVelocity(Velocity() + force / m_mass);
            return;
        case ForceMode::VelocityChange:
            SetVelocity(Velocity() + force);
            return;
        case ForceMode::Acceleration:
            // Scaled by the mass so that Bullet's division by it cancels out and the gain in speed
            // does not depend on mass.
            force *= m_mass;
            break;
        case ForceMode::Force:
            break;
    }
    // A force acts over the next step; Bullet clears it after each step.
    if (btRigidBody* body = LiveBody()) {
        body->applyCentralForce(ToBullet(force));
        body->activate(true);
    } else {
        // Without a live body, successive forces add up, each masked by the constraints held at
        // the time of its call.
        m_pendingForce += MaskLinear(force);
    }
}

Vector3 Rigidbody::CentreOfMass() const {
    if (btRigidBody* body = LiveBody()) return FromBullet(body->getCenterOfMassPosition());
    return GetTransform().Position();
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    const Vector3 centre = CentreOfMass();
    const float distance = glm::length(centre - explosionPosition);
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // Distance 4 in a radius of 10 gives 0.6, so a force of 100 pushes with 60. The true explosion
    // position sets this strength; the lowered point below sets only the direction.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    const Vector3 from = explosionPosition - Vector3(0.0f, upwardsModifier, 0.0f);
    const Vector3 away = centre - from;
    const float length = glm::length(away);
    const Vector3 direction = length > 1e-6f ? away / length : Vector3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (explosionForce * falloff), mode);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = LiveBody()) body->activate(true);
}

void Rigidbody::Sleep() {
    btRigidBody* body = LiveBody();
    if (!body || m_isKinematic) return;
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* body = LiveBody();
    // Without a live body, or while kinematic, the answer is false.
    return body && !m_isKinematic && body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
