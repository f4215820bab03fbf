// The engine module that simulates Rigidbodies and Colliders with Bullet.
//
// Install it with engine.AddModule<PhysicsWorld>(engine.GetWorld()). It follows components as
// they become active or inactive (also those already active when it is installed) and runs
// one fixed step of Bullet per engine fixed step:
//   1. engine -> Bullet: bodies added, removed or changed by code are brought up to date;
//      kinematic bodies take their Transform's pose; dynamic bodies whose Transform code set
//      are moved there (keeping their velocity); shapes follow the Transforms' scale;
//   2. exactly one Bullet step of dt (no variable substeps: the same steps give the same
//      poses, bit for bit);
//   3. Bullet -> engine: dynamic bodies' poses are written to their Transforms;
//   4. collision and trigger callbacks, on both sides of every touching pair.
// While the callbacks run the world is locked: bodies that they add, remove or re-flag are
// brought up to date when the callbacks are done (their flags read back at once).
//
// Layers named in PhysicsSettings::isolatedLayers each get a Bullet world of their own, stepped
// beside the main one: a body goes to the world of its object's layer (and moves when the layer
// changes). Contacts of the main world are reported first.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactReporter.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionObject;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Component;
class PhysicsBody;
class Rigidbody;
class World;

class PhysicsWorld : public EngineModule {
public:
    explicit PhysicsWorld(World& world, PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The module of the running engine, or null.
    static PhysicsWorld* Current();

    void FixedStep(float dt) override;

    const PhysicsSettings& Settings() const { return m_settings; }
    Vector3 Gravity() const { return m_gravity; }
    void SetGravity(Vector3 gravity);
    // False (with a log line) for a layer outside 0..31.
    bool IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool QueriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                 std::uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                         QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                      std::uint32_t layerMask, QueryTriggerInteraction triggers);

    // Between these, queries bring the world up to date once, at the first of them (see
    // Physics::QueryBatch). Batches nest.
    void BeginQueryBatch();
    void EndQueryBatch();

    // Fixed steps simulated so far.
    std::uint64_t StepCount() const { return m_stepCount; }
    // Bodies in the Bullet worlds (scenery, triggers and Rigidbodies).
    int BulletBodyCount() const;
    // The main Bullet world, for debug drawing and benchmarks; do not add bodies to it behind
    // the world's back.
    btDiscreteDynamicsWorld& BulletWorld() { return *m_scenes.front()->dynamics; }
    // Whether bodies on `layer` live in a Bullet world of their own.
    bool IsIsolated(int layer) const;

private:
    // One Bullet world with everything it needs: the main one, or one of an isolated layer.
    struct Scene {
        explicit Scene(const PhysicsSettings& settings, PairFilter& filter);
        ~Scene();
        std::unique_ptr<btCollisionConfiguration> configuration;
        std::unique_ptr<btCollisionDispatcher> dispatcher;
        std::unique_ptr<btBroadphaseInterface> broadphase;
        std::unique_ptr<btConstraintSolver> solver;
        std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
        ContactReporter reporter;
        // The layers whose bodies live here.
        std::uint32_t layers = 0;
    };

    Scene& SceneOf(int layer);
    std::vector<Collider*> Overlapping(btCollisionObject& query, std::uint32_t layerMask,
                                       QueryTriggerInteraction triggers);
    void OnComponent(Component& component, bool active);
    void RegisterExisting();

    // Drops the contacts continuous collision detection predicted for the last step, in every
    // scene: they may name bodies about to leave the world.
    void ReleasePredictiveContacts();
    // Engine -> Bullet, structure: bodies to add, drop, rebuild. Not while locked.
    void ApplyStructure();
    void ValidateBodies(std::vector<Ref<Collider>>& homeless);
    void TakePendingAdds(std::vector<Ref<Collider>>& homeless);
    void AddRigidbody(Rigidbody& rigidbody, std::vector<Ref<Collider>>& homeless);
    void Place(Collider& collider);
    void Unplace(Collider& collider, PhysicsBody* current);
    void RebuildChanged();
    PhysicsBody& Adopt(std::unique_ptr<PhysicsBody> body);
    void Drop(PhysicsBody& body);
    void TakeOut(PhysicsBody& body);
    void WakeTouching(const PhysicsBody& body);
    static Rigidbody* TrackedRigidbodyOf(const Collider& collider);

    // Engine -> Bullet, poses and scales; Bullet -> engine.
    // Whether nothing in the world's structure changed since the bodies were last checked: all
    // of them are then known to stand for live components.
    bool Settled() const;
    void SyncPoses(bool beforeStep);
    void WriteBack();
    // Before a query: what code did since the last step (once per batch).
    void SyncForQuery();

    World& m_world;
    PhysicsSettings m_settings;
    Vector3 m_gravity;
    bool m_queriesHitTriggers;
    int m_listener = 0;

    PairFilter m_filter;
    // The main world first, then one per isolated layer in layer order.
    std::vector<std::unique_ptr<Scene>> m_scenes;

    // In creation order, which is also the order they enter Bullet: determinism depends on it.
    std::vector<std::unique_ptr<PhysicsBody>> m_bodies;
    std::vector<Ref<Component>> m_pendingAdds;
    std::uint64_t m_nextIncarnation = 0;
    std::uint64_t m_stepCount = 0;
    bool m_locked = false;
    bool m_filterChanged = false;
    // Whether any body was added, dropped, rebuilt or re-added, or had its dynamics changed,
    // since the contact reports were last collected.
    bool m_changedSinceCollect = true;
    // The world's structure version when the bodies were last checked against their
    // components (0: never).
    std::uint64_t m_validatedAt = 0;
    int m_queryBatches = 0;
    bool m_batchSynced = false;
};

}  // namespace engine
