#include "engine/physics/ContactReporter.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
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

void ContactReporter::Refresh(Side& side, Who& who, Collider& collider, const PhysicsBody& body) {
    if (who.collider.Get() != &collider) who.collider = &collider;
    who.incarnation = collider.m_incarnation;
    // A collider can move to another body (its object put under another Rigidbody).
    Rigidbody* rb = body.GetRigidbody();
    if (who.rigidbody.Get() != rb) {
        who.rigidbody = rb;
        side.receiversVersion = 0;
    }
    who.rigidbodyIncarnation = rb ? rb->m_incarnation : 0;
    side.live = &collider;
    side.liveObject = &collider.GetGameObject();
    side.liveOwner = collider.m_owner.Get();
    side.liveRigidbody = rb;
    side.hasBody = rb && rb->m_tracked;
    side.velocity = VelocityOf(body);
}

Vector3 ContactReporter::VelocityOf(const PhysicsBody& body) {
    if (body.OwnsRigidbody()) return body.PreStepVelocity();
    // A trigger attached to a body moves with that body.
    const Rigidbody* rb = body.GetRigidbody();
    const PhysicsBody* own = rb ? rb->m_body.Get() : nullptr;
    return own ? own->PreStepVelocity() : body.PreStepVelocity();
}

ContactReporter::PairKey ContactReporter::KeyOf(const Collider& first, const Collider& second,
                                                bool& swapped) {
    // Incarnations are unique per activation, so a recycled collider starts new pairs.
    swapped = first.m_incarnation > second.m_incarnation;
    return swapped ? PairKey{second.m_incarnation, first.m_incarnation}
                   : PairKey{first.m_incarnation, second.m_incarnation};
}

const ContactReporter::Memo* ContactReporter::Recall(const btPersistentManifold& m,
                                                     int manifold) const {
    const auto at = static_cast<std::size_t>(manifold);
    if (at >= m_memo.size()) return nullptr;
    const Memo& memo = m_memo[at];
    // A manifold's memory is used again for later pairs: the same two bodies make it the same.
    if (!memo.pair || memo.manifold != &m || memo.body0 != m.getBody0() ||
        memo.body1 != m.getBody1())
        return nullptr;
    return &memo;
}

ContactReporter::Pair& ContactReporter::Find(const btPersistentManifold& m, int manifold,
                                             Collider& c0, Collider& c1, bool& swapped,
                                             const PhysicsBody& body0, const PhysicsBody& body1) {
    const PairKey key = KeyOf(c0, c1, swapped);
    Pair& pair = m_pairs.try_emplace(key).first->second;
    const auto at = static_cast<std::size_t>(manifold);
    if (at >= m_memo.size()) m_memo.resize(at + 1);
    // A pair stands in one entry at most, so erasing it clears the one entry that names it.
    Unmemo(pair);
    if (Pair* displaced = m_memo[at].pair) displaced->memoAt = -1;
    m_memo[at] = Memo{&m, m.getBody0(), m.getBody1(), &body0, &body1, &c0, &c1, swapped, &pair};
    pair.memoAt = manifold;
    return pair;
}

void ContactReporter::Unmemo(Pair& pair) {
    const auto at = static_cast<std::size_t>(pair.memoAt);
    if (pair.memoAt >= 0 && at < m_memo.size() && m_memo[at].pair == &pair) m_memo[at] = Memo{};
    pair.memoAt = -1;
}

ContactReporter::Pair& ContactReporter::Visit(Pair& pair) {
    if (pair.seenStep != m_step) {
        pair.lastVerdict = pair.seenStep + 1 == m_step ? pair.verdict : Verdict::Unasked;
        pair.seenStep = m_step;
        ++m_seen;
        pair.wasTouching = pair.touchStep + 1 == m_step;
        pair.wasApproaching = pair.approachStep + 1 == m_step;
        pair.verdict = Verdict::Unasked;
        pair.enter = false;
        pair.impact.reset();
        pair.manifold = nullptr;
        if (pair.tookPoints) pair.contacts.clear();
        pair.tookPoints = false;
    }
    return pair;
}

bool ContactReporter::Touch(Pair& pair, Collider& first, const PhysicsBody& firstBody,
                            Collider& second, const PhysicsBody& secondBody, bool swapped) {
    if (pair.verdict == Verdict::Unasked && m_quiet && pair.lastVerdict != Verdict::Unasked) {
        // Nothing in the world changed since the last step: the sides are who they were and
        // qualify as they did; only their velocities are new.
        pair.a.velocity = VelocityOf(swapped ? secondBody : firstBody);
        pair.b.velocity = VelocityOf(swapped ? firstBody : secondBody);
        pair.verdict = pair.lastVerdict;
        if (pair.verdict == Verdict::Reported) Report(pair);
    } else if (pair.verdict == Verdict::Unasked) {
        Refresh(pair.a, pair.whoA, swapped ? second : first, swapped ? secondBody : firstBody);
        Refresh(pair.b, pair.whoB, swapped ? first : second, swapped ? firstBody : secondBody);
        pair.trigger = first.IsTrigger() || second.IsTrigger();
        pair.verdict = Qualifies(pair) ? Verdict::Reported : Verdict::Rejected;
        if (pair.verdict == Verdict::Reported) Report(pair);
    }
    return pair.verdict == Verdict::Reported;
}

void ContactReporter::Collect(btDispatcher& dispatcher, float touchDistance,
                              std::uint64_t structureVersion, bool bodiesChanged) {
    ++m_step;
    m_seen = 0;
    m_touching = 0;
    m_touchDistance = touchDistance;
    m_reported.clear();
    m_quiet = !bodiesChanged && m_version != 0 && structureVersion == m_version;
    m_version = structureVersion;
    // What the memo names is only known to hold while nothing changes.
    if (!m_quiet) m_memo.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        const int points = m.getNumContacts();
        if (points == 0) continue;
        // The memo names a quiet manifold's pair with both bodies: their Bullet objects need no
        // look. It only holds pairs of bodies of one part.
        const Memo* recalled = Recall(m, i);
        const PhysicsBody* body0 = recalled ? recalled->physicsBody0 : BodyOf(m.getBody0());
        const PhysicsBody* body1 = recalled ? recalled->physicsBody1 : BodyOf(m.getBody1());
        if (!body0 || !body1) continue;
        Collider* c0 = recalled ? recalled->c0 : nullptr;
        Collider* c1 = recalled ? recalled->c1 : nullptr;
        bool swapped = recalled && recalled->swapped;
        // Bodies of one part each have the same two colliders at every point.
        const bool parts = !recalled && (body0->HasParts() || body1->HasParts());
        Pair* pair = nullptr;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m.getContactPoint(j);
            if (parts || j == 0) {
                pair = parts || !recalled ? nullptr : recalled->pair;
                if (!pair) {
                    c0 = body0->ColliderAt(p.m_index0);
                    c1 = body1->ColliderAt(p.m_index1);
                    if (Tracked(c0) && Tracked(c1))
                        pair = parts ? &m_pairs.try_emplace(KeyOf(*c0, *c1, swapped)).first->second
                                     : &Find(m, i, *c0, *c1, swapped, *body0, *body1);
                }
                if (pair) Visit(*pair);
            }
            if (!pair) continue;
            if (p.getDistance() > touchDistance) {
                NoteApproach(*pair, m_step, *body0, *body1, swapped);
                continue;
            }
            if (!Touch(*pair, *c0, *body0, *c1, *body1, swapped)) continue;
            // A solid pair found touching no longer approaches, and a manifold's own points are
            // read only if a receiver asks for them: the rest of its points need no look.
            if (NoteContact(*pair, m, p, swapped, !parts, touchDistance) && !pair->trigger) break;
        }
    }
    Forget();
}

bool ContactReporter::NoteContact(Pair& pair, const btPersistentManifold& m,
                                  const btManifoldPoint& p, bool swapped, bool oneCollider,
                                  float touchDistance) {
    if (oneCollider && !pair.tookPoints && (!pair.manifold || pair.manifold == &m)) {
        pair.manifold = &m;
        pair.manifoldSwapped = swapped;
        return true;
    }
    // Points from more than one manifold, or of other colliders too: each is taken in now.
    if (const btPersistentManifold* first = pair.manifold) {
        pair.manifold = nullptr;
        Collision::AppendPoints(*first, touchDistance, pair.manifoldSwapped, pair.contacts);
    }
    pair.contacts.push_back(Collision::PointOf(p, swapped));
    pair.tookPoints = true;
    return false;
}

void ContactReporter::NoteApproach(Pair& pair, std::uint64_t step, const PhysicsBody& first,
                                   const PhysicsBody& second, bool swapped) {
    // Touching, it no longer approaches: a later approach is a new one.
    if (pair.approachStep == step || pair.touchStep == step) return;
    // The earliest velocity counts: the one before Bullet began to slow the pair.
    const bool carried = pair.wasApproaching;
    pair.approachStep = step;
    if (carried) return;
    const Vector3 v = VelocityOf(first) - VelocityOf(second);
    pair.approach = swapped ? -v : v;
}

void ContactReporter::Report(Pair& pair) {
    m_reported.push_back(&pair);
    if (pair.trigger) return;
    pair.enter = !pair.wasTouching;
    if (pair.enter && pair.wasApproaching) pair.impact = pair.approach;
    pair.touchStep = m_step;
    pair.approachStep = 0;
    ++m_touching;
}

void ContactReporter::Forget() {
    // Pairs without points this step are gone (their next touch is an Enter).
    if (m_seen == m_pairs.size()) return;
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (it->second.seenStep == m_step) {
            ++it;
            continue;
        }
        Unmemo(it->second);
        it = m_pairs.erase(it);
    }
}

bool ContactReporter::Current(const Who& who) {
    const Collider* c = who.collider.Get();
    return c && c->m_tracked && c->m_incarnation == who.incarnation;
}

bool ContactReporter::HasBody(const Who& who) {
    const Rigidbody* rb = who.rigidbody.Get();
    return rb && rb->m_tracked && rb->m_incarnation == who.rigidbodyIncarnation;
}

bool ContactReporter::Moves(const Who& who) {
    return HasBody(who) && !who.rigidbody.Get()->IsKinematic();
}

bool ContactReporter::Unchanged() const {
    return m_dispatching && m_dispatching->StructureVersion() == m_version;
}

bool ContactReporter::StillQualifies(const Pair& pair) const {
    // Nothing came, went, changed activity or turned trigger or kinematic since the pair
    // qualified: it still does.
    return Unchanged() || Qualifies(pair);
}

bool ContactReporter::Qualifies(const Pair& pair) {
    if (!Current(pair.whoA) || !Current(pair.whoB)) return false;
    const bool trigger = pair.whoA.collider->IsTrigger() || pair.whoB.collider->IsTrigger();
    if (trigger != pair.trigger) return false;
    if (trigger) return HasBody(pair.whoA) || HasBody(pair.whoB);
    return Moves(pair.whoA) || Moves(pair.whoB);
}

const std::vector<ContactReporter::Receiver>& ContactReporter::Receivers(Side& side, const Who& who,
                                                                         bool trigger) const {
    const std::uint64_t version = m_dispatching->StructureVersion();
    if (side.receiversVersion == version && side.receiversOfTrigger == trigger)
        return side.receivers;
    side.receiversVersion = version;
    side.receiversOfTrigger = trigger;
    side.receivers.clear();
    const Component::Call call = trigger ? Component::kTrigger : Component::kCollision;
    // Only those taking part now: another one can only join with a new structure version.
    const auto add = [&](const GameObject& object) {
        for (const auto& c : object.Components())
            if (c->Overrides(call) && c->IsAlive() && c->IsActiveAndEnabled())
                side.receivers.push_back(Receiver{c.get(), c.get()});
    };
    const GameObject& own = who.collider->GetGameObject();
    add(own);
    // Messages also reach the object of the Rigidbody the collider belongs to.
    if (const Rigidbody* rb = who.rigidbody.Get(); rb && &rb->GetGameObject() != &own)
        add(rb->GetGameObject());
    side.sole = side.receivers.size() == 1 ? side.receivers.front().component : nullptr;
    return side.receivers;
}

void ContactReporter::Deliver(Pair& pair, bool toA) {
    if (!StillQualifies(pair)) return;
    Side& self = toA ? pair.a : pair.b;
    const Side& other = toA ? pair.b : pair.a;
    const Who& otherWho = toA ? pair.whoB : pair.whoA;
    // Deliveries do not nest (the world is locked while they run): the receivers are not made
    // again while they are called, and one collision serves all.
    const std::vector<Receiver>& receivers =
        Receivers(self, toA ? pair.whoA : pair.whoB, pair.trigger);
    if (receivers.empty()) return;
    Collision& collision = m_collision;
    if (!pair.trigger) {
        // What the pair found of the other side stands while nothing changed since.
        const bool unchanged = Unchanged();
        collision.collider = other.live;
        const bool otherHasBody = unchanged ? other.hasBody : HasBody(otherWho);
        collision.rigidbody = otherHasBody ? other.liveRigidbody : nullptr;
        collision.gameObject = unchanged ? other.liveObject : &other.live->GetGameObject();
        collision.m_owner = unchanged ? other.liveOwner : other.live->m_owner.Get();
        const Vector3 aMinusB = pair.impact ? *pair.impact : pair.a.velocity - pair.b.velocity;
        collision.relativeVelocity = toA ? aMinusB : -aMinusB;
        if (pair.manifold) {
            // As Bullet's body 0 sees them, turned to side a, then to this side.
            collision.SetSource(pair.manifold, m_touchDistance, pair.manifoldSwapped != !toA);
        } else {
            collision.SetSource(&pair.contacts, !toA);
        }
    }
    // Mostly a side has one receiver. The list was just made or found current, so it is called
    // as listed.
    if (self.sole) {
        Call(*self.sole, pair, other, collision);
        return;
    }
    const std::uint64_t listed = self.receiversVersion;
    bool called = false;
    for (const Receiver& receiver : receivers) {
        // An earlier receiver may have destroyed, deactivated or re-flagged either side.
        if (called && !StillQualifies(pair)) return;
        // The list holds the ones taking part when it was made; once anything changed, each is
        // asked again.
        Component* c = receiver.component;
        if (m_dispatching->StructureVersion() != listed) {
            c = receiver.ref.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
        }
        called = true;
        Call(*c, pair, other, collision);
    }
}

void ContactReporter::Call(Component& c, const Pair& pair, const Side& other,
                           const Collision& collision) {
    if (pair.trigger) {
        Collider& otherCollider = *other.live;
        Guarded(c, "OnTriggerStay", [&] { c.OnTriggerStay(otherCollider); });
    } else if (pair.enter) {
        Guarded(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(collision); });
    } else {
        Guarded(c, "OnCollisionStay", [&] { c.OnCollisionStay(collision); });
    }
}

void ContactReporter::Dispatch(const World& world) {
    m_dispatching = &world;
    for (Pair* pair : m_reported) {
        Deliver(*pair, true);
        Deliver(*pair, false);
    }
    m_dispatching = nullptr;
}

}  // namespace engine
