// A bare Bullet world that is a copy of another, body for body: the same shapes (with their
// margins), masses, inertias, damping, friction, restitution, rolling resistance, freedoms,
// gravity, sleep and continuous-collision settings, poses, velocities and activation states, the
// same collision set-up and solver (the engine's), solver settings, gravity and narrow-phase
// callback of the world. Only Bullet steps it: no
// engine, no components, no contact reports, no pair filter of the engine's (Bullet's own groups
// keep scenery apart). Set beside the world it copies, it shows what stepping that same scene costs
// in Bullet alone.
#pragma once

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/BulletTuning.h"
#include "engine/physics/CollisionConfiguration.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/PhysicsSettings.h"

namespace benchcopy {

class BulletCopy {
public:
    // `settings` are the ones the copied world was made with: Bullet keeps a body's resting
    // damping only in its construction, so it is rebuilt from them.
    BulletCopy(const btDiscreteDynamicsWorld& from, const engine::PhysicsSettings& settings)
        : m_settings(settings),
          m_dispatcher(&m_configuration),
          m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_configuration) {
        engine::BulletTuning::ApplyGlobals(settings);
        m_world.getSolverInfo() = from.getSolverInfo();
        m_world.setGravity(from.getGravity());
        m_world.setForceUpdateAllAabbs(from.getForceUpdateAllAabbs());
        // The same narrow-phase entry (which pairs get contact points at all).
        if (const auto* dispatcher =
                dynamic_cast<const btCollisionDispatcher*>(from.getDispatcher()))
            m_dispatcher.setNearCallback(dispatcher->getNearCallback());
        const btCollisionObjectArray& objects = from.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btRigidBody* body = btRigidBody::upcast(objects[i]);
            if (!body) Fail("a collision object that is not a rigid body");
            m_copies[body] = &CopyBody(*body);
        }
    }
    ~BulletCopy() {
        for (auto& body : m_bodies)
            m_world.removeRigidBody(body.get());
    }
    BulletCopy(const BulletCopy&) = delete;
    BulletCopy& operator=(const BulletCopy&) = delete;

    btRigidBody& CopyOf(const btRigidBody& original) const {
        auto it = m_copies.find(&original);
        if (it == m_copies.end()) Fail("no copy of that body");
        return *it->second;
    }
    void Step(float dt) { m_world.stepSimulation(dt, 0, dt); }
    int BodyCount() const { return m_world.getNumCollisionObjects(); }
    btDiscreteDynamicsWorld& World() { return m_world; }

private:
    [[noreturn]] static void Fail(const char* what) {
        std::fprintf(stderr, "BulletCopy: %s\n", what);
        std::abort();
    }

    btCollisionShape& Own(std::unique_ptr<btCollisionShape> shape) {
        m_shapes.push_back(std::move(shape));
        return *m_shapes.back();
    }

    btCollisionShape& CopyShape(const btCollisionShape& from) {
        switch (from.getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                // The outer size (scaling included) with the same margin taken inside it.
                const auto& box = static_cast<const btBoxShape&>(from);
                auto copy = std::make_unique<btBoxShape>(box.getHalfExtentsWithMargin());
                copy->setMargin(box.getMargin());
                return Own(std::move(copy));
            }
            case SPHERE_SHAPE_PROXYTYPE:
                return Own(std::make_unique<btSphereShape>(
                    static_cast<const btSphereShape&>(from).getRadius()));
            case EMPTY_SHAPE_PROXYTYPE:
                return Own(std::make_unique<btEmptyShape>());
            case COMPOUND_SHAPE_PROXYTYPE: {
                const auto& compound = static_cast<const btCompoundShape&>(from);
                auto copy = std::make_unique<btCompoundShape>(true, compound.getNumChildShapes());
                for (int i = 0; i < compound.getNumChildShapes(); ++i)
                    copy->addChildShape(compound.getChildTransform(i),
                                        &CopyShape(*compound.getChildShape(i)));
                return Own(std::move(copy));
            }
            default:
                Fail("a shape this copy does not know");
        }
    }

    btRigidBody& CopyBody(const btRigidBody& from) {
        btCollisionShape& shape = CopyShape(*from.getCollisionShape());
        const btScalar mass = from.getInvMass() > 0 ? 1 / from.getInvMass() : 0;
        auto body = std::make_unique<btRigidBody>(
            engine::BulletTuning::BodyInfo(mass, &shape, from.getLocalInertia(), m_settings));
        body->setCollisionFlags(from.getCollisionFlags());
        body->setFlags(from.getFlags());
        body->setDamping(from.getLinearDamping(), from.getAngularDamping());
        body->setFriction(from.getFriction());
        body->setRestitution(from.getRestitution());
        body->setRollingFriction(from.getRollingFriction());
        body->setSpinningFriction(from.getSpinningFriction());
        body->setLinearFactor(from.getLinearFactor());
        body->setAngularFactor(from.getAngularFactor());
        body->setSleepingThresholds(from.getLinearSleepingThreshold(),
                                    from.getAngularSleepingThreshold());
        body->setCcdMotionThreshold(from.getCcdMotionThreshold());
        body->setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
        body->setContactProcessingThreshold(from.getContactProcessingThreshold());
        body->setWorldTransform(from.getWorldTransform());
        body->setInterpolationWorldTransform(from.getInterpolationWorldTransform());
        body->setLinearVelocity(from.getLinearVelocity());
        body->setAngularVelocity(from.getAngularVelocity());
        body->setInterpolationLinearVelocity(from.getInterpolationLinearVelocity());
        body->setInterpolationAngularVelocity(from.getInterpolationAngularVelocity());
        body->updateInertiaTensor();
        // Bullet's own groups: scenery and kinematic bodies never pair with each other.
        m_world.addRigidBody(body.get());
        // Adding gives a body the world's gravity; the copy keeps its own.
        body->setGravity(from.getGravity());
        body->forceActivationState(from.getActivationState());
        body->setDeactivationTime(from.getDeactivationTime());
        m_bodies.push_back(std::move(body));
        return *m_bodies.back();
    }

    engine::PhysicsSettings m_settings;
    engine::CollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    engine::ContactSolver m_solver;
    btDiscreteDynamicsWorld m_world;
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<std::unique_ptr<btRigidBody>> m_bodies;
    std::unordered_map<const btRigidBody*, btRigidBody*> m_copies;
};

}  // namespace benchcopy
