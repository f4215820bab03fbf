// The board of the board modes, for benchmarks and tests: a narrow vertical board (floor, side
// walls, and front and back walls that keep bodies near z = 0) and a pile of boxes and spheres
// dropped into it. The same scene can be built from engine GameObjects (through the physics
// world) or straight in a bare Bullet world with the same tuning, so the cost of the engine
// side shows.
#pragma once

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletTuning.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace boardscene {

struct Board {
    float width = 4.5f;  // inside, between the side walls
    float depth = 2.0f;  // inside, between the front and back walls
    float height = 60.0f;
    float wall = 0.5f;  // thickness
};

struct BodyPlan {
    bool sphere = false;
    float size = 1.0f;  // edge of a box, diameter of a sphere
    engine::Vector3 position{0.0f};
    float tiltDegrees = 0.0f;  // about z
};

struct PileRecipe {
    int count = 120;
    float sphereShare = 0.5f;
    float minSize = 0.5f;
    float maxSize = 2.0f;
    // Sizes are drawn as min + (max - min) * u^skew: merging makes big bodies rare.
    int skew = 3;
    std::uint32_t seed = 7;
};

// A small generator of its own: the scene must not change when the engine's random does.
class SceneRandom {
public:
    explicit SceneRandom(std::uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    float Next() {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<float>(m_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t m_state;
};

// Bodies laid out in rows above the floor, apart from each other, ready to fall in.
inline std::vector<BodyPlan> Pile(const PileRecipe& recipe, const Board& board = {}) {
    SceneRandom random(recipe.seed);
    std::vector<BodyPlan> bodies;
    constexpr float kGap = 0.1f;
    float x = 0.0f;
    float rowBottom = kGap;
    float rowHeight = 0.0f;
    for (int i = 0; i < recipe.count; ++i) {
        BodyPlan body;
        body.sphere = random.Next() < recipe.sphereShare;
        const float u = random.Next();
        float grow = 1.0f;
        for (int k = 0; k < recipe.skew; ++k)
            grow *= u;
        body.size = recipe.minSize + (recipe.maxSize - recipe.minSize) * grow;
        // A tilted box needs room for its diagonal.
        const float room = body.size * (body.sphere ? 1.0f : 1.42f) + kGap;
        if (x + room > board.width && x > 0.0f) {
            x = 0.0f;
            rowBottom += rowHeight + kGap;
            rowHeight = 0.0f;
        }
        const float jitter = (random.Next() - 0.5f) * kGap;
        body.position = {-board.width * 0.5f + x + room * 0.5f + jitter, rowBottom + room * 0.5f,
                         (random.Next() - 0.5f) * std::max(0.0f, board.depth - room)};
        body.tiltDegrees = body.sphere ? 0.0f : (random.Next() - 0.5f) * 30.0f;
        x += room;
        rowHeight = std::max(rowHeight, room);
        bodies.push_back(body);
    }
    return bodies;
}

struct WallPlan {
    engine::Vector3 center;
    engine::Vector3 size;
};

inline std::vector<WallPlan> Walls(const Board& b) {
    const float outerWidth = b.width + 2.0f * b.wall;
    const float outerDepth = b.depth + 2.0f * b.wall;
    const float midY = b.height * 0.5f;
    return {
        {{0.0f, -b.wall * 0.5f, 0.0f}, {outerWidth, b.wall, outerDepth}},            // floor
        {{-(b.width + b.wall) * 0.5f, midY, 0.0f}, {b.wall, b.height, outerDepth}},  // left
        {{(b.width + b.wall) * 0.5f, midY, 0.0f}, {b.wall, b.height, outerDepth}},   // right
        {{0.0f, midY, -(b.depth + b.wall) * 0.5f}, {outerWidth, b.height, b.wall}},  // back
        {{0.0f, midY, (b.depth + b.wall) * 0.5f}, {outerWidth, b.height, b.wall}},   // front
    };
}

// --- Engine side ------------------------------------------------------------------------------

// Static scenery: one object with a child per wall.
inline engine::GameObject& BuildBoard(engine::World& world, const Board& board = {}) {
    engine::GameObject& root = world.CreateGameObject("Board");
    for (const WallPlan& w : Walls(board)) {
        engine::GameObject& wall = world.CreateGameObject("Wall", &root.GetTransform());
        wall.GetTransform().SetLocalPosition(w.center);
        wall.AddComponent<engine::BoxCollider>().SetSize(w.size);
    }
    return root;
}

inline engine::GameObject& BuildBody(engine::World& world, const BodyPlan& plan) {
    engine::GameObject& go = world.CreateGameObject(plan.sphere ? "Ball" : "Cube");
    go.GetTransform().SetPosition(plan.position);
    go.GetTransform().SetEulerAngles({0.0f, 0.0f, plan.tiltDegrees});
    if (plan.sphere) {
        go.AddComponent<engine::SphereCollider>().SetRadius(plan.size * 0.5f);
    } else {
        go.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(plan.size));
    }
    go.AddComponent<engine::Rigidbody>();
    return go;
}

inline std::vector<engine::GameObject*> BuildPile(engine::World& world,
                                                  const std::vector<BodyPlan>& plans) {
    std::vector<engine::GameObject*> bodies;
    for (const BodyPlan& plan : plans)
        bodies.push_back(&BuildBody(world, plan));
    return bodies;
}

// --- Bare Bullet side -------------------------------------------------------------------------

// The same scene in a Bullet world of its own, tuned like the physics world.
class BulletBoard {
public:
    explicit BulletBoard(const engine::PhysicsSettings& settings, const Board& board = {})
        : m_settings(settings),
          m_dispatcher(&m_configuration),
          m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_configuration) {
        engine::BulletTuning::ApplyGlobals(settings);
        engine::BulletTuning::ApplyToWorld(m_world, settings);
        for (const WallPlan& w : Walls(board))
            AddStatic(w);
    }
    ~BulletBoard() {
        for (auto& body : m_bodies)
            m_world.removeRigidBody(body.get());
    }
    BulletBoard(const BulletBoard&) = delete;
    BulletBoard& operator=(const BulletBoard&) = delete;

    btRigidBody& AddBody(const BodyPlan& plan) {
        btCollisionShape& shape = plan.sphere ? Sphere(plan.size * 0.5f) : Box(plan.size * 0.5f);
        btVector3 inertia(0, 0, 0);
        shape.calculateLocalInertia(1.0f, inertia);
        auto info = engine::BulletTuning::BodyInfo(1.0f, &shape, inertia, m_settings);
        info.m_angularDamping = engine::BulletTuning::DampingFor(0.05f);
        auto body = std::make_unique<btRigidBody>(info);
        btTransform pose;
        pose.setIdentity();
        pose.setOrigin(btVector3(plan.position.x, plan.position.y, plan.position.z));
        pose.setRotation(btQuaternion(btVector3(0, 0, 1), plan.tiltDegrees * engine::kDeg2Rad));
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        engine::BulletTuning::ApplyToAnyBody(*body, m_settings);
        engine::BulletTuning::ApplyToMovingBody(*body, m_settings, plan.sphere);
        m_world.addRigidBody(body.get());
        m_bodies.push_back(std::move(body));
        return *m_bodies.back();
    }

    void Step(float dt) { m_world.stepSimulation(dt, 0, dt); }
    btDiscreteDynamicsWorld& World() { return m_world; }

private:
    void AddStatic(const WallPlan& w) {
        btCollisionShape& shape = Box(w.size * 0.5f);
        auto info = engine::BulletTuning::BodyInfo(0.0f, &shape, btVector3(0, 0, 0), m_settings);
        auto body = std::make_unique<btRigidBody>(info);
        btTransform pose;
        pose.setIdentity();
        pose.setOrigin(btVector3(w.center.x, w.center.y, w.center.z));
        body->setWorldTransform(pose);
        engine::BulletTuning::ApplyToAnyBody(*body, m_settings);
        m_world.addRigidBody(body.get());
        m_bodies.push_back(std::move(body));
    }
    btCollisionShape& Box(engine::Vector3 half) {
        auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
        box->setMargin(
            std::min(m_settings.collisionMargin, 0.2f * std::min({half.x, half.y, half.z})));
        m_shapes.push_back(std::move(box));
        return *m_shapes.back();
    }
    btCollisionShape& Box(float half) { return Box(engine::Vector3(half)); }
    btCollisionShape& Sphere(float radius) {
        m_shapes.push_back(std::make_unique<btSphereShape>(radius));
        return *m_shapes.back();
    }

    engine::PhysicsSettings m_settings;
    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world;
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<std::unique_ptr<btRigidBody>> m_bodies;
};

}  // namespace boardscene
