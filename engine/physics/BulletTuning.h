// Puts PhysicsSettings into Bullet. Shared by the physics world and by anything that drives a
// bare Bullet world the same way (the benchmarks), so both simulate alike.
#pragma once

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/PhysicsSettings.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace engine {

class BulletTuning {
public:
    // Bullet keeps the sleep delay and the way materials combine in process-wide variables;
    // every world of the process shares them.
    static void ApplyGlobals(const PhysicsSettings& settings);
    static void ApplyToWorld(btDiscreteDynamicsWorld& world, const PhysicsSettings& settings);
    // Construction-time values of a body (Bullet has no setters for them): resting damping.
    static btRigidBody::btRigidBodyConstructionInfo BodyInfo(float mass, btCollisionShape* shape,
                                                             const btVector3& inertia,
                                                             const PhysicsSettings& settings);
    // What every body, moving or not, gets (friction anchors).
    static void ApplyToAnyBody(btCollisionObject& body, const PhysicsSettings& settings);
    // Sleeping thresholds and swept collision sized to the body's current shape, and rolling
    // resistance for round bodies. Call again after the shape changes size.
    static void ApplyToMovingBody(btRigidBody& body, const PhysicsSettings& settings, bool round);
    // Bullet's damping factor (the share of velocity lost per second) for a drag rate.
    static float DampingFor(float drag);
};

}  // namespace engine
