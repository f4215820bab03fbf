// Turns Bullet's contact manifolds into the components' collision and trigger callbacks.
//
// After each step it collects every pair of colliders that touch (a contact point no farther
// apart than the report distance), then calls both sides: first the side whose collider
// entered the world first, and only the components that override the call. Collecting first
// keeps the Bullet state out of reach of the callbacks; before each call it checks again that
// both sides still exist, are active and still qualify, because an earlier callback may have
// destroyed, deactivated, recycled or re-flagged either of them.
//
// All of that changes the world's structure version, so while the version stands still the
// checks are skipped: a resting pile keeps its pairs, their sides and their verdicts from step to
// step and only takes in new points and velocities.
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
class btPersistentManifold;
class btCollisionObject;

namespace engine {

class Collider;
class Component;
class GameObject;
class PhysicsBody;
class Rigidbody;
class World;

class ContactReporter {
public:
    // `structureVersion` is the world's now; `bodiesChanged` says whether the physics world
    // added, dropped, rebuilt or re-added any body since the last Collect. With neither, what
    // the last step found out about each pair's sides still holds.
    void Collect(btDispatcher& dispatcher, float touchDistance, std::uint64_t structureVersion,
                 bool bodiesChanged);
    void Dispatch(const World& world);
    // Pairs touching at the last step: the next contact of any other pair is an Enter.
    std::size_t TouchingPairs() const { return m_touching; }

private:
    struct Receiver {
        Ref<Component> ref;
        Component* component = nullptr;
    };
    // What a quiet step reads of a pair sits at its start, in four cache lines: a pile has
    // hundreds of pairs, each visited three times a step. Who the sides are is asked again only
    // after a change, and comes after.
    struct Side {
        Vector3 velocity{0.0f};
        // As found at the last check, for as long as the world's structure stays as it was.
        bool hasBody = false;
        bool receiversOfTrigger = false;
        Collider* live = nullptr;
        GameObject* liveObject = nullptr;
        Component* liveOwner = nullptr;
        Rigidbody* liveRigidbody = nullptr;
        // The components its contacts reach, as of the world's structure version.
        std::uint64_t receiversVersion = 0;
        std::vector<Receiver> receivers;
        // The one receiver, when there is only one: called without a look at the list.
        Component* sole = nullptr;
    };
    struct Who {
        Ref<Collider> collider;
        std::uint64_t incarnation = 0;
        Ref<Rigidbody> rigidbody;
        std::uint64_t rigidbodyIncarnation = 0;
    };
    enum class Verdict : std::uint8_t { Unasked, Reported, Rejected };
    // Two colliders that Bullet has contact points for. A pair is kept from step to step for
    // as long as it has points, so a resting pile does not make its handles anew every step.
    struct Pair {
        std::uint64_t seenStep = 0;      // the last step with points
        std::uint64_t touchStep = 0;     // the last step it touched (solid pairs reported)
        std::uint64_t approachStep = 0;  // the last step it had points but did not touch
        // Its touching points: those of one manifold, worked out only if a receiver asks for
        // them, or (for bodies of several parts, or a pair in more than one manifold) taken in
        // (in `contacts`) as side `a` sees them, normals pointing from b towards a.
        const btPersistentManifold* manifold = nullptr;
        // This step.
        bool wasTouching = false;  // at the step before
        bool wasApproaching = false;
        Verdict verdict = Verdict::Unasked;
        Verdict lastVerdict = Verdict::Unasked;  // at the step before, if it was seen then
        bool trigger = false;
        bool enter = false;
        bool manifoldSwapped = false;
        // Whether `contacts` holds points: most pairs never take any in, and their empty vector
        // sits on a line of its own.
        bool tookPoints = false;
        // The memo entry that names this pair, or -1.
        int memoAt = -1;
        std::optional<Vector3> impact;
        Side a;
        Side b;
        Who whoA;
        Who whoB;
        // Its velocity (a's minus b's) when it began to approach: the speed of the impact.
        Vector3 approach{0.0f};
        std::vector<ContactPoint> contacts;
    };
    // A manifold's pair with its colliders and bodies, as the memo has it.
    struct Memo {
        const btPersistentManifold* manifold = nullptr;
        const btCollisionObject* body0 = nullptr;
        const btCollisionObject* body1 = nullptr;
        const PhysicsBody* physicsBody0 = nullptr;
        const PhysicsBody* physicsBody1 = nullptr;
        Collider* c0 = nullptr;
        Collider* c1 = nullptr;
        bool swapped = false;
        Pair* pair = nullptr;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct PairHash {
        std::size_t operator()(const PairKey& k) const {
            return std::hash<std::uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
        }
    };

    static bool Tracked(const Collider* collider);
    static void Refresh(Side& side, Who& who, Collider& collider, const PhysicsBody& body);
    static bool Current(const Who& who);
    static bool HasBody(const Who& who);
    static bool Moves(const Who& who);
    static bool Qualifies(const Pair& pair);
    // Whether the world's structure is still the one the reports were collected in.
    bool Unchanged() const;
    // Qualifies, asking only what can have changed while the structure stayed the same.
    bool StillQualifies(const Pair& pair) const;
    static PairKey KeyOf(const Collider& first, const Collider& second, bool& swapped);
    static Vector3 VelocityOf(const PhysicsBody& body);
    // The memo's entry for a manifold of single-shape bodies (its pair, colliders and bodies),
    // or null; only while the world is quiet.
    const Memo* Recall(const btPersistentManifold& m, int manifold) const;
    // The pair of the two colliders, noted in the memo for the manifold.
    Pair& Find(const btPersistentManifold& m, int manifold, Collider& c0, Collider& c1,
               bool& swapped, const PhysicsBody& body0, const PhysicsBody& body1);
    void Unmemo(Pair& pair);
    // Starts the pair's record of this step at its first visit.
    Pair& Visit(Pair& pair);
    bool Touch(Pair& pair, Collider& first, const PhysicsBody& firstBody, Collider& second,
               const PhysicsBody& secondBody, bool swapped);
    // Notes a touching point of the manifold; `oneCollider` says all its points are of the
    // pair's two colliders. True when the manifold itself stands for the pair's points.
    static bool NoteContact(Pair& pair, const btPersistentManifold& m, const btManifoldPoint& p,
                            bool swapped, bool oneCollider, float touchDistance);
    static void NoteApproach(Pair& pair, std::uint64_t step, const PhysicsBody& first,
                             const PhysicsBody& second, bool swapped);
    // Adds a pair found touching to this step's reports; a solid pair notes whether it entered
    // and the speed it hit with.
    void Report(Pair& pair);
    void Forget();
    void Deliver(Pair& pair, bool toA);
    static void Call(Component& c, const Pair& pair, const Side& other, const Collision& collision);
    // The components of the side's objects that hear this kind of contact; made again only
    // when the world's objects or components changed.
    const std::vector<Receiver>& Receivers(Side& side, const Who& who, bool trigger) const;

    std::unordered_map<PairKey, Pair, PairHash> m_pairs;
    // Each manifold's pair by the manifold's index in the dispatcher, so a resting pile is not
    // looked up by key at every step. The map's elements stay where they are while others come
    // and go; an erased pair leaves the memo with it.
    std::vector<Memo> m_memo;
    bool m_quiet = false;
    // The world's structure version at the last Collect (0: none yet), and the world whose
    // callbacks are being delivered.
    std::uint64_t m_version = 0;
    const World* m_dispatching = nullptr;
    // This step's reported pairs, in the order Bullet's manifolds first showed them touching.
    std::vector<Pair*> m_reported;
    // Step numbers start above 1: a pair's steps read 0 for "never", which must not look like
    // the step before the first one.
    std::uint64_t m_step = 1;
    std::size_t m_seen = 0;
    std::size_t m_touching = 0;
    float m_touchDistance = 0.0f;
    Collision m_collision;
};

}  // namespace engine
