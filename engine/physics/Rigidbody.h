// A body that the physics world moves: under gravity, forces and contacts (dynamic), or only by
// its Transform (kinematic). The colliders on its object and its children give it its shape;
// without a Rigidbody a collider is static scenery.
//
// Values can be set at any time, also before the body is in a physics world or while it is
// inactive: they read back at once and reach the simulation before its next step.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

class btRigidBody;

namespace engine {

class PhysicsBody;

class Rigidbody : public Component {
public:
    float Mass() const { return m_mass; }
    // Positive; anything else is refused with a log line.
    void SetMass(float mass);
    // Linear damping per second: velocity decays as exp(-drag * t).
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    // A kinematic body follows its Transform and pushes dynamic bodies without being pushed.
    // Turning it dynamic starts it at rest.
    bool IsKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    // World-space velocities. Setting them wakes the body; a kinematic body ignores them (its
    // velocity is the one its Transform's motion gives it).
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);

    // Pushes the centre of mass; ignored by a kinematic body. Wakes the body.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition` of explosionForce * (1 - distance / radius), none
    // beyond the radius (a radius of 0 reaches everywhere at full force). The direction is
    // taken from a point `upwardsModifier` below the explosion, which tips bodies upwards;
    // a body exactly at that point is pushed straight up.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    void WakeUp();
    // Stops the body and puts it to sleep until something touches or moves it.
    void Sleep();
    bool IsSleeping() const;

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;
    friend class ContactReporter;

    // The Bullet body while this Rigidbody has one in a physics world.
    btRigidBody* LiveBody() const;
    Vector3 MaskLinear(Vector3 v) const;
    Vector3 MaskAngular(Vector3 v) const;
    Vector3 CentreOfMass() const;
    // A setting changed; its body takes it in before the next step.
    void Changed();

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    // What the body starts with when the physics world picks it up.
    Vector3 m_velocity{0.0f};
    Vector3 m_angularVelocity{0.0f};
    Vector3 m_pendingForce{0.0f};

    // Kept by the physics world.
    std::uint32_t m_revision = 0;
    bool m_tracked = false;
    std::uint64_t m_incarnation = 0;
    Ref<PhysicsBody> m_body;
};

}  // namespace engine
