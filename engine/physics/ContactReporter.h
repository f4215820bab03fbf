// Turns Bullet's contact manifolds into the components' collision and trigger callbacks.
//
// After each step it collects every pair of colliders that touch (a contact point no farther
// apart than the report distance), then calls both sides: first the side whose collider
// entered the world first, and only the components that override the call. Collecting first
// keeps the Bullet state out of reach of the callbacks; before each call it checks again that
// both sides still exist, are active and still qualify, because an earlier callback may have
// destroyed, deactivated, recycled or re-flagged either of them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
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
    std::size_t TouchingPairs() const { return m_touching; }

private:
    struct Side {
        Ref<Collider> collider;
        std::uint64_t incarnation = 0;
        Ref<Rigidbody> rigidbody;
        std::uint64_t rigidbodyIncarnation = 0;
        Vector3 velocity{0.0f};
        // The components its contacts reach, as of the world's structure version.
        std::vector<Ref<Component>> receivers;
        std::uint64_t receiversVersion = 0;
        bool receiversOfTrigger = false;
    };
    enum class Verdict : std::uint8_t { Unasked, Reported, Rejected };
    // Two colliders that Bullet has contact points for. A pair is kept from step to step for
    // as long as it has points, so a resting pile does not make its handles anew every step.
    struct Pair {
        std::uint64_t seenStep = 0;      // the last step with points
        std::uint64_t touchStep = 0;     // the last step it touched (solid pairs reported)
        std::uint64_t approachStep = 0;  // the last step it had points but did not touch
        // Its velocity (a's minus b's) when it began to approach: the speed of the impact.
        Vector3 approach{0.0f};
        Side a;
        Side b;
        // This step.
        bool wasTouching = false;  // at the step before
        bool wasApproaching = false;
        Verdict verdict = Verdict::Unasked;
        bool trigger = false;
        bool enter = false;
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
    static void Refresh(Side& side, Collider& collider, const PhysicsBody& body);
    static bool Current(const Side& side);
    static bool HasBody(const Side& side);
    static bool Moves(const Side& side);
    static bool Qualifies(const Pair& pair);
    static PairKey KeyOf(const Collider& first, const Collider& second, bool& swapped);
    static Vector3 VelocityOf(const PhysicsBody& body);
    Pair& Visit(const PairKey& key);
    bool Touch(Pair& pair, Collider& first, const PhysicsBody& firstBody, Collider& second,
               const PhysicsBody& secondBody, bool swapped);
    static void NoteApproach(Pair& pair, std::uint64_t step, const PhysicsBody& first,
                             const PhysicsBody& second, bool swapped);
    void MarkEnters();
    void Forget();
    void Deliver(Pair& pair, bool toA);
    // The components of the side's objects that hear this kind of contact; made again only
    // when the world's objects or components changed.
    static const std::vector<Ref<Component>>& Receivers(Side& side, bool trigger);

    std::unordered_map<PairKey, Pair, PairHash> m_pairs;
    // This step's reported pairs, in the order Bullet's manifolds first showed them touching.
    std::vector<Pair*> m_reported;
    // Step numbers start above 1: a pair's steps read 0 for "never", which must not look like
    // the step before the first one.
    std::uint64_t m_step = 1;
    std::size_t m_seen = 0;
    std::size_t m_touching = 0;
    Collision m_collision;
};

}  // namespace engine
