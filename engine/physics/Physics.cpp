/*
 * Passes static calls on to the world that PhysicsWorld::Current() returns at that moment. Setters
 * and queries look it up through WorldFor, which logs when there is none, while getters fall back
 * silently to a default PhysicsSettings or to false. QueryBatch holds on to its world for its
 * whole scope and brackets the queries made in it.
 */
#include "engine/physics/Physics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// `what` names the calling function in the log line; the result may be null, so callers test it
// before use.
PhysicsWorld* WorldFor(const char* what) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) Log::Error(std::string("Physics: ") + what + " needs a running physics world");
    return world;
}

}  // namespace

// The world is remembered so that the destructor ends the batch on the one it was begun on, even
// if Current() has changed since; that world must outlive the batch.
Physics::QueryBatch::QueryBatch() : m_world(PhysicsWorld::Current()) {
    if (m_world) m_world->BeginQueryBatch();
}

Physics::QueryBatch::~QueryBatch() {
    if (m_world) m_world->EndQueryBatch();
}

Vector3 Physics::Gravity() {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->Gravity() : PhysicsSettings{}.gravity;
}

void Physics::SetGravity(Vector3 gravity) {
    if (PhysicsWorld* world = WorldFor("SetGravity")) world->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = WorldFor("IgnoreLayerCollision"))
        world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->GetIgnoreLayerCollision(layerA, layerB);
}

bool Physics::QueriesHitTriggers() {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->QueriesHitTriggers() : PhysicsSettings{}.queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* world = WorldFor("SetQueriesHitTriggers")) world->SetQueriesHitTriggers(hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = WorldFor("Raycast");
    // Without a world the && stops before the call, so `hit` is left as the caller passed it.
    return world && world->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* world = WorldFor("OverlapSphere");
    return world ? world->OverlapSphere(center, radius, layerMask, triggers)
                 : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                           std::uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    PhysicsWorld* world = WorldFor("OverlapBox");
    return world ? world->OverlapBox(center, halfExtents, rotation, layerMask, triggers)
                 : std::vector<Collider*>{};
}

}  // namespace engine
