#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletTuning.h"
#include "engine/physics/ClosestColliderRay.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionConfiguration.h"
#include "engine/physics/ContactSolver.h"
#include "engine/physics/OverlapCollector.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Bullet's broadphase lets a pair whose bounds have come apart linger for a while (it looks at
// a share of its pairs per step), and the narrow phase keeps such a pair's last contact points
// when they slid along their normal, where they read as ever deeper penetration: a held body
// dragged through a resting one went on "touching" it far away, and its release was refused.
// A pair whose bounds do not meet touches nowhere.
void NearPairsOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                   const btDispatcherInfo& info) {
    const btBroadphaseProxy& a = *pair.m_pProxy0;
    const btBroadphaseProxy& b = *pair.m_pProxy1;
    if (!TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax)) {
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i)
                manifolds[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Bullet's world, able to let go of its predictive contacts on request. Continuous collision
// detection makes them for one step's solver, but they stay in the dispatcher until the next step
// starts, naming bodies the world may take out in between; walking the manifolds then (to wake
// what touched a body) would read a body already freed.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void ReleasePredictiveContacts() { releasePredictiveContacts(); }
};

}  // namespace

PhysicsWorld::Scene::Scene(const PhysicsSettings& settings, PairFilter& filter)
    : configuration(std::make_unique<CollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<ContactSolver>(settings.solveSceneryLast)),
      dynamics(std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                               configuration.get())) {
    BulletTuning::ApplyToWorld(*dynamics, settings);
    dynamics->getPairCache()->setOverlapFilterCallback(&filter);
    dispatcher->setNearCallback(NearPairsOnly);
}

// Members go in reverse order: Bullet's world before the parts it refers to.
PhysicsWorld::Scene::~Scene() = default;

PhysicsWorld::PhysicsWorld(World& world, PhysicsSettings settings)
    : m_world(world),
      m_settings(settings),
      m_gravity(settings.gravity),
      m_queriesHitTriggers(settings.queriesHitTriggers) {
    BulletTuning::ApplyGlobals(m_settings);
    m_scenes.push_back(std::make_unique<Scene>(m_settings, m_filter));
    m_scenes.front()->layers = ~settings.isolatedLayers;
    for (int layer = 0; layer < LayerMask::kCount; ++layer) {
        if (!IsIsolated(layer)) continue;
        m_scenes.push_back(std::make_unique<Scene>(m_settings, m_filter));
        m_scenes.back()->layers = 1u << layer;
    }
    m_listener = m_world.AddComponentListener(
        [this](Component& component, bool active) { OnComponent(component, active); });
    RegisterExisting();
}

PhysicsWorld::~PhysicsWorld() {
    m_world.RemoveComponentListener(m_listener);
    ReleasePredictiveContacts();
    for (auto& body : m_bodies)
        body->RemoveFromWorld();
    m_bodies.clear();
}

bool PhysicsWorld::IsIsolated(int layer) const {
    return PairFilter::ValidLayer(layer) && (m_settings.isolatedLayers & (1u << layer)) != 0;
}

PhysicsWorld::Scene& PhysicsWorld::SceneOf(int layer) {
    if (IsIsolated(layer)) {
        for (auto& scene : m_scenes)
            if (scene->layers == (1u << layer)) return *scene;
    }
    return *m_scenes.front();
}

PhysicsWorld* PhysicsWorld::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().FindModule<PhysicsWorld>();
}

int PhysicsWorld::BulletBodyCount() const {
    int count = 0;
    for (const auto& scene : m_scenes)
        count += scene->dynamics->getNumCollisionObjects();
    return count;
}

// --- Following the components -----------------------------------------------------------------

void PhysicsWorld::OnComponent(Component& component, bool active) {
    if (auto* rb = dynamic_cast<Rigidbody*>(&component)) {
        rb->m_tracked = active;
        if (active) rb->m_incarnation = ++m_nextIncarnation;
    } else if (auto* collider = dynamic_cast<Collider*>(&component)) {
        collider->m_tracked = active;
        if (active) collider->m_incarnation = ++m_nextIncarnation;
    } else {
        return;
    }
    // Removals need no list: every body checks its components before each step.
    if (active) m_pendingAdds.emplace_back(&component);
}

void PhysicsWorld::RegisterExisting() {
    for (const auto& object : m_world.Objects()) {
        if (!object->IsAlive()) continue;
        for (const auto& c : object->Components())
            if (c->IsAlive() && c->IsActiveAndEnabled()) OnComponent(*c, true);
    }
}

Rigidbody* PhysicsWorld::TrackedRigidbodyOf(const Collider& collider) {
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            auto* rb = dynamic_cast<Rigidbody*>(c.get());
            if (rb && rb->IsAlive() && rb->m_tracked) return rb;
        }
    }
    return nullptr;
}

// --- Structure --------------------------------------------------------------------------------

void PhysicsWorld::ReleasePredictiveContacts() {
    for (auto& scene : m_scenes)
        static_cast<DynamicsWorld&>(*scene->dynamics).ReleasePredictiveContacts();
}

void PhysicsWorld::ApplyStructure() {
    if (m_locked) return;
    // The last step's predictions are spent; none may outlive a body dropped below.
    ReleasePredictiveContacts();
    std::vector<Ref<Collider>> homeless;
    ValidateBodies(homeless);
    if (!m_pendingAdds.empty() || !homeless.empty()) m_changedSinceCollect = true;
    TakePendingAdds(homeless);
    for (const Ref<Collider>& ref : homeless)
        if (Collider* c = ref.Get()) Place(*c);
    RebuildChanged();
}

void PhysicsWorld::ValidateBodies(std::vector<Ref<Collider>>& homeless) {
    const bool unchanged = Settled();
    m_validatedAt = m_world.StructureVersion();
    std::vector<PhysicsBody*> gone;
    for (auto& body : m_bodies)
        if (!body->Validate(homeless, unchanged)) gone.push_back(body.get());
    for (PhysicsBody* body : gone)
        Drop(*body);
    if (!gone.empty()) m_changedSinceCollect = true;
}

void PhysicsWorld::TakePendingAdds(std::vector<Ref<Collider>>& homeless) {
    std::vector<Ref<Component>> pending = std::move(m_pendingAdds);
    m_pendingAdds.clear();
    for (const Ref<Component>& ref : pending) {
        Component* c = ref.Get();
        if (auto* rb = dynamic_cast<Rigidbody*>(c)) {
            AddRigidbody(*rb, homeless);
        } else if (auto* collider = dynamic_cast<Collider*>(c)) {
            homeless.emplace_back(collider);
        }
    }
}

void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody, std::vector<Ref<Collider>>& homeless) {
    if (!rigidbody.m_tracked) return;
    if (PhysicsBody* existing = rigidbody.m_body.Get();
        existing && existing->StandsFor(rigidbody) && existing->Live())
        return;
    Adopt(std::make_unique<PhysicsBody>(rigidbody, m_settings));
    // Colliders already in the world as scenery now belong to this body.
    for (Collider* c : rigidbody.GetGameObject().GetComponentsInChildren<Collider>())
        if (c->m_tracked) homeless.emplace_back(c);
}

void PhysicsWorld::Place(Collider& collider) {
    if (!collider.m_tracked) return;
    Rigidbody* rb = TrackedRigidbodyOf(collider);
    PhysicsBody* current = collider.m_body.Get();
    PhysicsBody* owner = rb ? rb->m_body.Get() : nullptr;
    if (!collider.IsTrigger() && owner) {
        if (current == owner && owner->Holds(collider)) return;
        Unplace(collider, current);
        owner->Attach(collider);
        return;
    }
    Rigidbody* attached = collider.IsTrigger() ? rb : nullptr;
    if (current && current->StandsAlone(collider) && current->Live() &&
        current->GetRigidbody() == attached)
        return;
    Unplace(collider, current);
    Adopt(std::make_unique<PhysicsBody>(collider, attached, m_settings));
}

void PhysicsWorld::Unplace(Collider& collider, PhysicsBody* current) {
    if (!current) return;
    if (current->StandsAlone(collider)) {
        Drop(*current);
    } else {
        current->Detach(collider);
    }
}

PhysicsBody& PhysicsWorld::Adopt(std::unique_ptr<PhysicsBody> body) {
    m_bodies.push_back(std::move(body));
    return *m_bodies.back();
}

void PhysicsWorld::RebuildChanged() {
    const bool readdAll = m_filterChanged;
    m_filterChanged = false;
    for (auto& body : m_bodies) {
        if (body->NeedsRebuild()) {
            m_changedSinceCollect = true;
            TakeOut(*body);
            body->Rebuild(m_settings, m_gravity);
            body->AddTo(*SceneOf(body->CurrentLayer()).dynamics);
        } else if (body->NeedsReadd() || readdAll) {
            // Bullet filters a pair when it first finds it: new filtering needs new pairs. A
            // body whose layer changed may also belong to another world now.
            m_changedSinceCollect = true;
            TakeOut(*body);
            body->AddTo(*SceneOf(body->CurrentLayer()).dynamics);
        } else if (body->NeedsDynamics()) {
            m_changedSinceCollect = true;
            body->ApplyDynamics(m_settings, m_gravity);
        }
    }
}

void PhysicsWorld::WakeTouching(const PhysicsBody& body) {
    if (!body.World()) return;
    btDispatcher& dispatcher = *body.World()->getDispatcher();
    const btCollisionObject* self = &body.Bullet();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = nullptr;
        if (m->getBody0() == self) other = m->getBody1();
        if (m->getBody1() == self) other = m->getBody0();
        // Only moving bodies wake; scenery stays as it is.
        if (other) const_cast<btCollisionObject*>(other)->activate(false);
    }
}

void PhysicsWorld::TakeOut(PhysicsBody& body) {
    if (!body.InWorld()) return;
    // Whatever rests on the body would hang in the air, asleep, once it is gone.
    WakeTouching(body);
    body.RemoveFromWorld();
}

void PhysicsWorld::Drop(PhysicsBody& body) {
    TakeOut(body);
    if (Rigidbody* rb = body.GetRigidbody(); rb && body.StandsFor(*rb)) {
        // A body that comes back (a pooled object) starts at rest.
        rb->m_velocity = Vector3(0.0f);
        rb->m_angularVelocity = Vector3(0.0f);
    }
    std::erase_if(m_bodies,
                  [&](const std::unique_ptr<PhysicsBody>& b) { return b.get() == &body; });
}

// --- Stepping ---------------------------------------------------------------------------------

bool PhysicsWorld::Settled() const {
    return m_validatedAt != 0 && m_world.StructureVersion() == m_validatedAt;
}

void PhysicsWorld::SyncPoses(bool beforeStep) {
    const bool settled = Settled();
    for (auto& body : m_bodies) {
        // Its velocity as the step begins, for the contacts it reports.
        if (beforeStep) body->CapturePreStep();
        if (!body->InWorld() || (!settled && !body->Live())) continue;
        if (body->SyncFromTransform(m_settings, settled)) WakeTouching(*body);
    }
}

void PhysicsWorld::WriteBack() {
    const bool settled = Settled();
    for (auto& body : m_bodies)
        if (body->InWorld() && (settled || body->Live())) body->WriteToTransform(settled);
}

void PhysicsWorld::SyncForQuery() {
    if (m_queryBatches > 0 && m_batchSynced) return;
    ApplyStructure();
    SyncPoses(false);
    // A locked world (queries from contact callbacks) has structure left to bring up to date.
    m_batchSynced = m_queryBatches > 0 && !m_locked;
}

void PhysicsWorld::BeginQueryBatch() {
    if (m_queryBatches++ == 0) m_batchSynced = false;
}

void PhysicsWorld::EndQueryBatch() {
    if (m_queryBatches > 0) --m_queryBatches;
}

void PhysicsWorld::FixedStep(float dt) {
    ApplyStructure();
    SyncPoses(true);
    // No maximum of substeps: exactly one step of dt, whatever dt is. A world with no bodies
    // (an isolated layer's, mostly: the shop's stage while the shop is closed) has nothing to
    // step, and Bullet's fixed passes over it would cost every step.
    for (auto& scene : m_scenes)
        if (scene->dynamics->getNumCollisionObjects() > 0)
            scene->dynamics->stepSimulation(dt, 0, dt);
    ++m_stepCount;
    WriteBack();
    for (auto& scene : m_scenes)
        scene->reporter.Collect(*scene->dispatcher, m_settings.contactReportDistance,
                                m_world.StructureVersion(), m_changedSinceCollect);
    m_changedSinceCollect = false;
    const std::uint64_t collected = m_world.StructureVersion();
    m_locked = true;
    for (auto& scene : m_scenes)
        scene->reporter.Dispatch(m_world);
    m_locked = false;
    // What the callbacks added, removed or changed the standing of is applied now; other
    // changes (a size, a mass) wait for the next step or query, which apply them first.
    if (m_world.StructureVersion() != collected || !m_pendingAdds.empty()) ApplyStructure();
    m_batchSynced = false;
}

// --- Settings and queries ---------------------------------------------------------------------

void PhysicsWorld::SetGravity(Vector3 gravity) {
    m_gravity = gravity;
    for (auto& scene : m_scenes)
        scene->dynamics->setGravity(ToBullet(gravity));
    // Bullet only updates awake bodies; sleeping ones must feel it too.
    for (auto& body : m_bodies) {
        body->SetGravity(gravity);
        if (body->IsDynamic() && body->InWorld()) body->Bullet().activate(true);
    }
}

bool PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!PairFilter::ValidLayer(layerA) || !PairFilter::ValidLayer(layerB)) {
        Log::Error("Physics: no layer " + std::to_string(layerA) + " or " + std::to_string(layerB) +
                   " (layers are 0 to 31)");
        return false;
    }
    if (m_filter.Ignored(layerA, layerB) == ignore) return true;
    m_filter.SetIgnored(layerA, layerB, ignore);
    m_filterChanged = true;
    return true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return m_filter.Ignored(layerA, layerB);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    const float length = glm::length(direction);
    if (!std::isfinite(length) || length <= 0.0f) {
        Log::Error("Physics: Raycast needs a non-zero direction");
        return false;
    }
    if (std::isnan(maxDistance) || maxDistance <= 0.0f) return false;
    const float distance = std::min(maxDistance, m_settings.maxRayDistance);
    // Code may have moved, added or removed bodies since the last step.
    SyncForQuery();
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                                 ? m_queriesHitTriggers
                                 : triggers == QueryTriggerInteraction::Collide;
    const Vector3 to = origin + direction / length * distance;
    bool found = false;
    float closest = 1.0f;
    for (auto& scene : m_scenes) {
        if ((scene->layers & layerMask) == 0) continue;
        ClosestColliderRay ray(origin, to, layerMask, hitTriggers);
        scene->dynamics->rayTest(ToBullet(origin), ToBullet(to), ray);
        if (!ray.Found() || (found && ray.m_closestHitFraction >= closest)) continue;
        found = true;
        closest = ray.m_closestHitFraction;
        hit = ray.Hit();
        hit.distance = closest * distance;
    }
    return found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius,
                                                   std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (!std::isfinite(radius) || radius < 0.0f || !std::isfinite(glm::length(center))) {
        Log::Error("Physics: OverlapSphere needs a finite centre and a radius of 0 or more");
        return {};
    }
    // A point is a very small sphere: Bullet's narrow phase wants some volume to work with.
    constexpr float kPointRadius = 1e-4f;
    btSphereShape shape(std::max(radius, kPointRadius));
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    return Overlapping(query, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents,
                                                Quaternion rotation, std::uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    const float turn = glm::length(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w));
    const bool valid = std::isfinite(glm::length(center)) &&
                       std::isfinite(glm::length(halfExtents)) && std::isfinite(turn) &&
                       turn > 0.0f && halfExtents.x > 0.0f && halfExtents.y > 0.0f &&
                       halfExtents.z > 0.0f;
    if (!valid) {
        Log::Error(
            "Physics: OverlapBox needs a finite centre, half extents above 0 and a rotation");
        return {};
    }
    btBoxShape shape(ToBullet(halfExtents));
    // The margin is taken inside the box; a small one keeps its corners sharp.
    shape.setMargin(std::min({btScalar(0.001), btScalar(halfExtents.x), btScalar(halfExtents.y),
                              btScalar(halfExtents.z)}));
    btCollisionObject query;
    query.setCollisionShape(&shape);
    const Quaternion r = rotation / turn;
    query.setWorldTransform(btTransform(btQuaternion(r.x, r.y, r.z, r.w), ToBullet(center)));
    return Overlapping(query, layerMask, triggers);
}

// Code may have moved, added or removed bodies since the last step.
std::vector<Collider*> PhysicsWorld::Overlapping(btCollisionObject& query, std::uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    SyncForQuery();
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                                 ? m_queriesHitTriggers
                                 : triggers == QueryTriggerInteraction::Collide;
    OverlapCollector collector(query, layerMask, hitTriggers);
    for (auto& scene : m_scenes) {
        if ((scene->layers & layerMask) != 0) scene->dynamics->contactTest(&query, collector);
    }
    return collector.Colliders();
}

}  // namespace engine
