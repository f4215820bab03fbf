#include "engine/physics/ContactReporter.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

const PhysicsBody* BodyOf(const btCollisionObject* object) {
    return static_cast<const PhysicsBody*>(object->getUserPointer());
}

constexpr std::size_t kRejected = static_cast<std::size_t>(-1);

// Game code never throws across the engine's callbacks; if it does anyway, the step goes on.
template <class F>
void Guarded(Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (...) {
        Log::CaughtException(c.TypeName() + "." + what);
    }
}

}  // namespace

bool ContactReporter::Tracked(const Collider* c) {
    return c && c->IsAlive() && c->m_tracked;
}

ContactReporter::Side ContactReporter::MakeSide(Collider& collider, const PhysicsBody& body) {
    Side side;
    side.collider = &collider;
    side.incarnation = collider.m_incarnation;
    if (Rigidbody* rb = body.GetRigidbody()) {
        side.rigidbody = rb;
        side.rigidbodyIncarnation = rb->m_incarnation;
    }
    side.velocity = VelocityOf(body);
    return side;
}

Vector3 ContactReporter::VelocityOf(const PhysicsBody& body) {
    // A trigger attached to a body moves with that body.
    const Rigidbody* rb = body.GetRigidbody();
    const PhysicsBody* own = rb ? rb->m_body.Get() : nullptr;
    return own ? own->PreStepVelocity() : body.PreStepVelocity();
}

ContactReporter::Event* ContactReporter::FindOrAdd(const PairKey& key, Collider& first,
                                                   const PhysicsBody& firstBody, Collider& second,
                                                   const PhysicsBody& secondBody, bool swapped) {
    auto [it, added] = m_index.try_emplace(key, m_events.size());
    if (!added) return it->second == kRejected ? nullptr : &m_events[it->second];
    Event event;
    event.a = swapped ? MakeSide(second, secondBody) : MakeSide(first, firstBody);
    event.b = swapped ? MakeSide(first, firstBody) : MakeSide(second, secondBody);
    event.trigger = first.IsTrigger() || second.IsTrigger();
    if (!Qualifies(event)) {
        it->second = kRejected;
        return nullptr;
    }
    m_events.push_back(std::move(event));
    return &m_events.back();
}

ContactReporter::PairKey ContactReporter::KeyOf(const Collider& first, const Collider& second,
                                                bool& swapped) {
    // Incarnations are unique per activation, so a recycled collider starts new pairs.
    swapped = first.m_incarnation > second.m_incarnation;
    return swapped ? PairKey{second.m_incarnation, first.m_incarnation}
                   : PairKey{first.m_incarnation, second.m_incarnation};
}

void ContactReporter::Collect(btDispatcher& dispatcher, float touchDistance) {
    m_events.clear();
    m_index.clear();
    m_approachingNow.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        const int points = m.getNumContacts();
        if (points == 0) continue;
        const PhysicsBody* body0 = BodyOf(m.getBody0());
        const PhysicsBody* body1 = BodyOf(m.getBody1());
        if (!body0 || !body1) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m.getContactPoint(j);
            Collider* c0 = body0->ColliderAt(p.m_index0);
            Collider* c1 = body1->ColliderAt(p.m_index1);
            if (!Tracked(c0) || !Tracked(c1)) continue;
            bool swapped = false;
            const PairKey key = KeyOf(*c0, *c1, swapped);
            if (p.getDistance() > touchDistance) {
                NoteApproach(key, *body0, *body1, swapped);
                continue;
            }
            Event* event = FindOrAdd(key, *c0, *body0, *c1, *body1, swapped);
            if (!event) continue;
            // Bullet's normal points from body 1 towards body 0.
            const Vector3 normal = FromBullet(p.m_normalWorldOnB);
            ContactPoint contact;
            contact.point = FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            contact.normal = swapped ? -normal : normal;
            contact.separation = p.getDistance();
            event->contacts.push_back(contact);
        }
    }
    MarkEnters();
}

void ContactReporter::NoteApproach(const PairKey& key, const PhysicsBody& first,
                                   const PhysicsBody& second, bool swapped) {
    if (m_approachingNow.contains(key)) return;
    // The earliest velocity counts: the one before Bullet began to slow the pair.
    if (auto earlier = m_approaching.find(key); earlier != m_approaching.end()) {
        m_approachingNow.emplace(key, earlier->second);
        return;
    }
    const Vector3 v = VelocityOf(first) - VelocityOf(second);
    m_approachingNow.emplace(key, swapped ? -v : v);
}

void ContactReporter::MarkEnters() {
    std::unordered_set<PairKey, PairHash> touching;
    for (Event& event : m_events) {
        if (event.trigger) continue;
        const PairKey key{event.a.incarnation, event.b.incarnation};
        event.enter = !m_touching.contains(key);
        if (event.enter) {
            if (auto approach = m_approaching.find(key); approach != m_approaching.end())
                event.impact = approach->second;
        }
        touching.insert(key);
        m_approachingNow.erase(key);
    }
    m_touching = std::move(touching);
    std::swap(m_approaching, m_approachingNow);
}

bool ContactReporter::Current(const Side& side) {
    const Collider* c = side.collider.Get();
    return c && c->m_tracked && c->m_incarnation == side.incarnation;
}

bool ContactReporter::HasBody(const Side& side) {
    const Rigidbody* rb = side.rigidbody.Get();
    return rb && rb->m_tracked && rb->m_incarnation == side.rigidbodyIncarnation;
}

bool ContactReporter::Moves(const Side& side) {
    return HasBody(side) && !side.rigidbody.Get()->IsKinematic();
}

bool ContactReporter::Qualifies(const Event& event) {
    if (!Current(event.a) || !Current(event.b)) return false;
    const bool trigger = event.a.collider->IsTrigger() || event.b.collider->IsTrigger();
    if (trigger != event.trigger) return false;
    if (trigger) return HasBody(event.a) || HasBody(event.b);
    return Moves(event.a) || Moves(event.b);
}

void ContactReporter::CollectReceivers(const Side& side) {
    m_receivers.clear();
    const GameObject& own = side.collider->GetGameObject();
    for (const auto& c : own.Components())
        m_receivers.emplace_back(c.get());
    // Messages also reach the object of the Rigidbody the collider belongs to.
    if (const Rigidbody* rb = side.rigidbody.Get(); rb && &rb->GetGameObject() != &own) {
        for (const auto& c : rb->GetGameObject().Components())
            m_receivers.emplace_back(c.get());
    }
}

void ContactReporter::Deliver(const Event& event, bool toA) {
    if (!Qualifies(event)) return;
    const Side& self = toA ? event.a : event.b;
    const Side& other = toA ? event.b : event.a;
    Collision collision;
    if (!event.trigger) {
        collision.collider = other.collider.Get();
        collision.rigidbody = HasBody(other) ? other.rigidbody.Get() : nullptr;
        collision.gameObject = &other.collider->GetGameObject();
        const Vector3 aMinusB = event.impact ? *event.impact : event.a.velocity - event.b.velocity;
        collision.relativeVelocity = toA ? aMinusB : -aMinusB;
        collision.contacts = event.contacts;
        if (!toA) {
            for (ContactPoint& p : collision.contacts)
                p.normal = -p.normal;
        }
    }
    // Deliveries do not nest (the world is locked while they run), so one buffer serves all.
    CollectReceivers(self);
    for (const Ref<Component>& ref : m_receivers) {
        // An earlier receiver may have destroyed, deactivated or re-flagged either side.
        if (!Qualifies(event)) return;
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (event.trigger) {
            Collider& otherCollider = *other.collider.Get();
            Guarded(*c, "OnTriggerStay", [&] { c->OnTriggerStay(otherCollider); });
        } else if (event.enter) {
            Guarded(*c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
        } else {
            Guarded(*c, "OnCollisionStay", [&] { c->OnCollisionStay(collision); });
        }
    }
}

void ContactReporter::Dispatch() {
    for (const Event& event : m_events) {
        Deliver(event, true);
        Deliver(event, false);
    }
}

}  // namespace engine
