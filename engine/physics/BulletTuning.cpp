#include "engine/physics/BulletTuning.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Materials combine by their average, as designers expect from the usual engines: two
// surfaces of friction 0.5 grip like 0.5, not like 0.25 (Bullet's product).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

btScalar LargerRollingFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRollingFriction(), b->getRollingFriction());
}

btScalar LargerSpinningFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getSpinningFriction(), b->getSpinningFriction());
}

}  // namespace

void BulletTuning::ApplyGlobals(const PhysicsSettings& settings) {
    gDeactivationTime = settings.timeToSleep;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gCalculateCombinedRollingFrictionCallback = &LargerRollingFriction;
    gCalculateCombinedSpinningFrictionCallback = &LargerSpinningFriction;
}

void BulletTuning::ApplyToWorld(btDiscreteDynamicsWorld& world, const PhysicsSettings& settings) {
    btContactSolverInfo& info = world.getSolverInfo();
    info.m_numIterations = settings.solverIterations;
    info.m_splitImpulse = settings.splitImpulse ? 1 : 0;
    info.m_splitImpulsePenetrationThreshold = settings.splitImpulsePenetrationThreshold;
    info.m_erp2 = settings.contactErp;
    info.m_linearSlop = settings.linearSlop;
    info.m_warmstartingFactor = settings.warmstartingFactor;
    info.m_frictionERP = settings.frictionErp;
    // Two friction directions, kept from step to step on each contact point: a box resting on
    // a box is held in both directions and its friction does not swing with tiny velocities,
    // which is what otherwise makes piles creep sideways.
    info.m_solverMode = SOLVER_USE_WARMSTARTING | SOLVER_SIMD | SOLVER_USE_2_FRICTION_DIRECTIONS |
                        SOLVER_ENABLE_FRICTION_DIRECTION_CACHING |
                        SOLVER_DISABLE_VELOCITY_DEPENDENT_FRICTION_DIRECTION;
    world.setGravity(btVector3(settings.gravity.x, settings.gravity.y, settings.gravity.z));
    // The physics world refreshes the bounds of what code moves; Bullet refreshes the moving
    // bodies. Sleeping piles and scenery are not touched every step.
    world.setForceUpdateAllAabbs(false);
}

btRigidBody::btRigidBodyConstructionInfo BulletTuning::BodyInfo(float mass, btCollisionShape* shape,
                                                                const btVector3& inertia,
                                                                const PhysicsSettings& settings) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_additionalDamping = settings.restingSpeed > 0.0f && settings.restingSpin > 0.0f;
    info.m_additionalLinearDampingThresholdSqr = settings.restingSpeed * settings.restingSpeed;
    info.m_additionalAngularDampingThresholdSqr = settings.restingSpin * settings.restingSpin;
    info.m_friction = 0.5f;
    return info;
}

void BulletTuning::ApplyToAnyBody(btCollisionObject& body, const PhysicsSettings& settings) {
    const int flags = body.getCollisionFlags();
    body.setCollisionFlags(settings.frictionAnchors
                               ? flags | btCollisionObject::CF_HAS_FRICTION_ANCHOR
                               : flags & ~btCollisionObject::CF_HAS_FRICTION_ANCHOR);
}

void BulletTuning::ApplyToMovingBody(btRigidBody& body, const PhysicsSettings& settings,
                                     bool round) {
    body.setSleepingThresholds(settings.linearSleepThreshold, settings.angularSleepThreshold);
    // The gyroscopic torque of a spin lies across the spin: a body that may turn about one axis
    // only has none it could feel, and Bullet's solve for it each step is only work.
    const btVector3& turn = body.getAngularFactor();
    const int turnAxes = (turn.x() != 0) + (turn.y() != 0) + (turn.z() != 0);
    const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    body.setFlags(turnAxes > 1 ? body.getFlags() | gyroscopic : body.getFlags() & ~gyroscopic);
    body.setRollingFriction(round ? settings.rollingFriction : 0.0f);
    body.setSpinningFriction(round ? settings.spinningFriction : 0.0f);
    const btCollisionShape* shape = body.getCollisionShape();
    float smallestHalf = 0.0f;
    if (shape && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) {
        btVector3 min;
        btVector3 max;
        shape->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 half = (max - min) * btScalar(0.5);
        smallestHalf = std::min({half.x(), half.y(), half.z()});
    }
    body.setCcdMotionThreshold(settings.ccdMotionThresholdFactor * smallestHalf);
    body.setCcdSweptSphereRadius(settings.ccdSweptSphereFactor * smallestHalf);
}

float BulletTuning::DampingFor(float drag) {
    // Bullet scales velocity by (1 - damping)^dt; exp(-drag) per second is 1 - damping.
    return 1.0f - std::exp(-drag);
}

}  // namespace engine
