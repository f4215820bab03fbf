// Turns Bullet's contact manifolds into the components' collision and trigger callbacks.
//
// After each step it collects every pair of colliders that touch (a contact point no farther
// apart than the report distance), then calls both sides: first the side whose collider
// entered the world first. Collecting first keeps the Bullet state out of reach of the
// callbacks; before each call it checks again that both sides still exist, are active and
// still qualify, because an earlier callback may have destroyed, deactivated, recycled or
// re-flagged either of them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactPoint.h"

class btDispatcher;

namespace engine {

class Collider;
class Component;
class PhysicsBody;
class Rigidbody;

class ContactReporter {
public:
    void Collect(btDispatcher& dispatcher, float touchDistance);
    void Dispatch();
    // Pairs touching at the last step: the next contact of any other pair is an Enter.
    std::size_t TouchingPairs() const { return m_touching.size(); }

private:
    struct Side {
        Ref<Collider> collider;
        std::uint64_t incarnation = 0;
        Ref<Rigidbody> rigidbody;
        std::uint64_t rigidbodyIncarnation = 0;
        Vector3 velocity{0.0f};
    };
    struct Event {
        bool trigger = false;
        bool enter = false;
        Side a;
        Side b;
        // For an Enter: a's velocity minus b's before the solver first acted on the pair.
        std::optional<Vector3> impact;
        // As side `a` sees them: normals point from b towards a.
        std::vector<ContactPoint> contacts;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct PairHash {
        std::size_t operator()(const PairKey& k) const {
            return std::hash<std::uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
        }
    };

    static bool Tracked(const Collider* collider);
    static Side MakeSide(Collider& collider, const PhysicsBody& body);
    static bool Current(const Side& side);
    static bool HasBody(const Side& side);
    static bool Moves(const Side& side);
    static bool Qualifies(const Event& event);
    static PairKey KeyOf(const Collider& first, const Collider& second, bool& swapped);
    static Vector3 VelocityOf(const PhysicsBody& body);
    Event* FindOrAdd(const PairKey& key, Collider& first, const PhysicsBody& firstBody,
                     Collider& second, const PhysicsBody& secondBody, bool swapped);
    void NoteApproach(const PairKey& key, const PhysicsBody& first, const PhysicsBody& second,
                      bool swapped);
    void MarkEnters();
    void Deliver(const Event& event, bool toA);
    // Fills m_receivers (kept between deliveries: no allocation per contact).
    void CollectReceivers(const Side& side);
    std::vector<Ref<Component>> m_receivers;

    std::vector<Event> m_events;
    std::unordered_map<PairKey, std::size_t, PairHash> m_index;
    std::unordered_set<PairKey, PairHash> m_touching;
    // Pairs with contact points that do not touch yet (Bullet already works on them, e.g. a
    // speculative contact slowing a falling body): their relative velocity when first seen,
    // which is the speed of the impact when they do touch.
    std::unordered_map<PairKey, Vector3, PairHash> m_approaching;
    std::unordered_map<PairKey, Vector3, PairHash> m_approachingNow;
};

}  // namespace engine
