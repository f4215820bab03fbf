// Bodies held to a plane: the contact test that keeps one point of each front and back pair of
// two boxes, and the solver that leaves out friction rows that cannot move anything. Both are
// checked on bare Bullet worlds, beside Bullet's own parts.
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/BulletTuning.h"
#include "engine/physics/CollisionConfiguration.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/PhysicsSettings.h"

namespace {

// A bare world made either from the engine's collision set-up and solver or from Bullet's.
class BareWorld {
public:
    // `sceneryLast`: the engine's solver takes contacts with scenery last, as the engine's world
    // does; without, it solves them in Bullet's order, and only the rows it sets aside differ.
    explicit BareWorld(bool engineParts, bool sceneryLast = false)
        : m_configuration(engineParts ? std::unique_ptr<btDefaultCollisionConfiguration>(
                                            std::make_unique<engine::CollisionConfiguration>())
                                      : std::make_unique<btDefaultCollisionConfiguration>()),
          m_dispatcher(m_configuration.get()),
          m_solver(engineParts ? std::unique_ptr<btSequentialImpulseConstraintSolver>(
                                     std::make_unique<engine::ContactSolver>(sceneryLast))
                               : std::make_unique<btSequentialImpulseConstraintSolver>()),
          m_world(&m_dispatcher, &m_broadphase, m_solver.get(), m_configuration.get()) {
        engine::PhysicsSettings settings;  // the engine's tuning, at the board's gravity and passes
        settings.gravity = {0.0f, -28.0f, 0.0f};
        settings.solverIterations = 15;
        engine::BulletTuning::ApplyToWorld(m_world, settings);
        Add(std::make_unique<btBoxShape>(btVector3(5, 0.5, 5)), {0, -0.5, 0}, 0.0f, false);
    }
    ~BareWorld() {
        for (auto& body : m_bodies)
            m_world.removeRigidBody(body.get());
    }

    btRigidBody& Add(std::unique_ptr<btCollisionShape> shape, btVector3 at, float mass,
                     bool planar) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto body = std::make_unique<btRigidBody>(info);
        body->setActivationState(DISABLE_DEACTIVATION);
        if (planar) {
            body->setLinearFactor(btVector3(1, 1, 0));
            body->setAngularFactor(btVector3(0, 0, 1));
        }
        m_world.addRigidBody(body.get());
        m_shapes.push_back(std::move(shape));
        m_bodies.push_back(std::move(body));
        return *m_bodies.back();
    }
    btRigidBody& Box(btVector3 at, float half, bool planar) {
        return Add(std::make_unique<btBoxShape>(btVector3(half, half, half)), at, 1.0f, planar);
    }
    btRigidBody& Ball(btVector3 at, float radius, bool planar) {
        return Add(std::make_unique<btSphereShape>(radius), at, 1.0f, planar);
    }
    void Step(int steps) {
        for (int i = 0; i < steps; ++i)
            m_world.stepSimulation(0.02f, 0, 0.02f);
    }
    // The contact points between two bodies.
    std::vector<btManifoldPoint> PointsBetween(const btRigidBody& a, const btRigidBody& b) {
        std::vector<btManifoldPoint> points;
        for (int i = 0; i < m_dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& m = *m_dispatcher.getManifoldByIndexInternal(i);
            const bool ours = (m.getBody0() == &a && m.getBody1() == &b) ||
                              (m.getBody0() == &b && m.getBody1() == &a);
            for (int j = 0; ours && j < m.getNumContacts(); ++j)
                points.push_back(m.getContactPoint(j));
        }
        return points;
    }
    // The deepest any moving body reaches into a body that does not move, at the last step.
    float DeepestIntoScenery() {
        float deepest = 0.0f;
        for (int i = 0; i < m_dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& m = *m_dispatcher.getManifoldByIndexInternal(i);
            const bool scenery = m.getBody0()->isStaticObject() != m.getBody1()->isStaticObject();
            for (int j = 0; scenery && j < m.getNumContacts(); ++j)
                deepest = std::max(deepest, -m.getContactPoint(j).getDistance());
        }
        return deepest;
    }
    const engine::ContactSolver* Solver() const {
        return dynamic_cast<const engine::ContactSolver*>(m_solver.get());
    }

private:
    std::unique_ptr<btDefaultCollisionConfiguration> m_configuration;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    btDiscreteDynamicsWorld m_world;
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<std::unique_ptr<btRigidBody>> m_bodies;
};

// The rows left out are the ones across the plane, which push held bodies by less than a
// hundredth of what a row can: a planar pile comes to rest where Bullet's own parts put it.
TEST(PlanarContacts, APlanarPileRestsWhereBulletsOwnPartsPutIt) {
    BareWorld plain(false);
    BareWorld lean(true);
    std::vector<std::pair<btRigidBody*, btRigidBody*>> bodies;
    for (int i = 0; i < 5; ++i) {
        const btVector3 at(0.02f * static_cast<float>(i % 2), 0.5f + 1.01f * i, 0);
        bodies.emplace_back(&plain.Box(at, 0.5f, true), &lean.Box(at, 0.5f, true));
    }
    for (int i = 0; i < 2; ++i) {
        const btVector3 at(-1.2f, 0.35f + 0.71f * i, 0);
        bodies.emplace_back(&plain.Ball(at, 0.35f, true), &lean.Ball(at, 0.35f, true));
    }
    plain.Step(300);
    lean.Step(300);
    EXPECT_GT(lean.Solver()->IdleFrictionRows(), 0);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        const btVector3 a = bodies[i].first->getWorldTransform().getOrigin();
        const btVector3 b = bodies[i].second->getWorldTransform().getOrigin();
        EXPECT_LT((a - b).length(), 0.01f)
            << a.x() << " " << a.y() << " / " << b.x() << " " << b.y();
    }
}

TEST(PlanarContacts, BodiesFreeInThreeDimensionsKeepEveryFrictionRow) {
    BareWorld lean(true);
    for (int i = 0; i < 4; ++i)
        lean.Box(btVector3(0.3f * static_cast<float>(i), 0.5f + 1.05f * i, 0.1f * i), 0.5f, false);
    lean.Step(60);
    EXPECT_EQ(lean.Solver()->IdleFrictionRows(), 0);
}

// A planar box resting on another touches along a strip across the plane: one point at each end
// of the strip in the plane (the front ones), where Bullet's test gives a front and a back one.
TEST(PlanarContacts, AFlatBoxOnAnotherTouchesAtTheFrontOnly) {
    struct Case {
        const char* name;
        bool planar;
        std::size_t points;
    };
    for (const Case& c : {Case{"held to the plane", true, 2}, Case{"free", false, 4}}) {
        SCOPED_TRACE(c.name);
        BareWorld world(true);
        btRigidBody& below = world.Box({0, 0.5f, 0}, 0.5f, c.planar);
        btRigidBody& above = world.Box({0.2f, 1.5f, 0}, 0.4f, c.planar);
        world.Step(30);
        const std::vector<btManifoldPoint> points = world.PointsBetween(below, above);
        EXPECT_EQ(points.size(), c.points);
        if (!c.planar) continue;
        for (const btManifoldPoint& p : points)
            EXPECT_GT(p.getPositionWorldOnB().z(), 0.0f) << "a back point was kept";
    }
}

// With one point of each pair, planar stacks stand as they do with both.
TEST(PlanarContacts, AStackOfFlatBoxesStandsStill) {
    BareWorld world(true);
    std::vector<btRigidBody*> stack;
    for (int i = 0; i < 6; ++i)
        stack.push_back(
            &world.Box({0.05f * static_cast<float>(i % 2), 0.5f + 1.001f * i, 0}, 0.5f, true));
    world.Step(250);
    const btVector3 before = stack.back()->getWorldTransform().getOrigin();
    world.Step(250);
    const btVector3 after = stack.back()->getWorldTransform().getOrigin();
    EXPECT_NEAR(after.y(), 5.5f, 0.05f) << "the stack sank or fell";
    EXPECT_LT((after - before).length(), 0.01f) << "the stack creeps";
}

// Sixty balls piled eight deep between two walls, under the board's gravity, passes and
// masses: the bottom row carries the weight of the rest. With contacts against scenery solved in
// Bullet's order the bottom balls sank 0.096 into the floor; solved last, 0.059.
TEST(PlanarContacts, ATallPileSinksLittleIntoTheFloorAndTheWalls) {
    BareWorld world(true, true);
    for (const float side : {-1.0f, 1.0f})
        world.Add(std::make_unique<btBoxShape>(btVector3(1, 10, 5)), {side * 3.5f, 10, 0}, 0.0f,
                  false);
    for (int i = 0; i < 60; ++i) {
        const float radius = i % 3 == 0 ? 0.45f : 0.25f;
        const float row = static_cast<float>(i / 8);
        const float x = -2.0f + 0.55f * static_cast<float>(i % 8) + 0.1f * std::fmod(row, 2.0f);
        world.Add(std::make_unique<btSphereShape>(radius), {x, 0.5f + row, 0}, 4.0f, true);
    }
    float deepest = 0.0f;
    for (int i = 0; i < 500; ++i) {
        world.Step(1);
        // After the landing: the pile is settling under its weight.
        if (i > 100) deepest = std::max(deepest, world.DeepestIntoScenery());
    }
    EXPECT_LT(deepest, 0.075f);
}

}  // namespace
