// What OnCollisionEnter and OnCollisionStay receive: the other side of the contact. The pointers
// are valid during the callback only; keep a Ref to anything needed later.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactPoint.h"

class btManifoldPoint;
class btPersistentManifold;

namespace engine {

class Collider;
class ContactReporter;
class GameObject;
class Rigidbody;

struct Collision {
    Collision() = default;
    // A copy holds its points itself: it may outlive the step they came from.
    Collision(const Collision& other);
    Collision& operator=(const Collision& other);

    // The other collider, its Rigidbody (null for static scenery) and its GameObject.
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    // This body's velocity minus the other's, as they were when the step began: for a new
    // contact, the speed of the impact.
    Vector3 relativeVelocity{0.0f};

    // Where the two touch, as this side sees it. Worked out when first asked for (most
    // receivers of a resting pile never ask, and a pile has hundreds of points every step), so
    // only during the callback, or of a copy made then.
    const std::vector<ContactPoint>& Contacts() const;

    // What the other collider's owner is (see Collider::Owner) if it is a T, or null: the same
    // answer, found without a look at the collider.
    template <class T>
    T* Owner() const {
        return ComponentAs<T>(m_owner);
    }

private:
    friend class ContactReporter;
    // The points not yet worked out: those of `manifold` no farther apart than `touchDistance`,
    // or a copy of `points`; `flip` turns the normals to this side.
    struct Source {
        const btPersistentManifold* manifold = nullptr;
        float touchDistance = 0.0f;
        bool swapped = false;
        const std::vector<ContactPoint>* points = nullptr;
        bool flip = false;
    };
    // The points to work out when asked: a manifold's, or a copy of a list. Set field by field
    // in place: a Source built on the stack and copied over whole stalls on its narrow fields,
    // and this runs for every contact delivered.
    void SetSource(const btPersistentManifold* manifold, float touchDistance, bool swapped) {
        m_source.manifold = manifold;
        m_source.touchDistance = touchDistance;
        m_source.swapped = swapped;
        m_source.points = nullptr;
        m_source.flip = false;
        MarkPending();
    }
    void SetSource(const std::vector<ContactPoint>* points, bool flip) {
        m_source.manifold = nullptr;
        m_source.touchDistance = 0.0f;
        m_source.swapped = false;
        m_source.points = points;
        m_source.flip = flip;
        MarkPending();
    }
    void MarkPending() {
        m_pending = true;
        m_contacts.clear();
    }
    // One of Bullet's points as the side that is Bullet's body 0 sees it, or body 1 if swapped.
    static ContactPoint PointOf(const btManifoldPoint& p, bool swapped);
    // The manifold's points no farther apart than `touchDistance`, as PointOf sees them.
    static void AppendPoints(const btPersistentManifold& m, float touchDistance, bool swapped,
                             std::vector<ContactPoint>& out);

    Component* m_owner = nullptr;
    mutable Source m_source;
    mutable bool m_pending = false;
    mutable std::vector<ContactPoint> m_contacts;
};

}  // namespace engine
