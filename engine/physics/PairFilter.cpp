/*
 * Bullet asks needBroadphaseCollision about pairs of proxies whose bounds meet; the PhysicsBody
 * behind each is found through its user pointer, and MayTouch gives the verdict from Rigidbody
 * key, layers and kinds.
 */
#include "engine/physics/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/PhysicsBody.h"

namespace engine {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const auto* a = static_cast<const PhysicsBody*>(object0->getUserPointer());
    const auto* b = static_cast<const PhysicsBody*>(object1->getUserPointer());
    if (!a || !b) return true;
    return MayTouch(*a, *b);
}

bool PairFilter::MayTouch(const PhysicsBody& a, const PhysicsBody& b) const {
    if (&a == &b) return false;
    // Key 0 stands for no Rigidbody, so two unrelated bodies without one are not mistaken for
    // parts of the same.
    if (a.RigidbodyKey() != 0 && a.RigidbodyKey() == b.RigidbodyKey()) return false;
    if (Ignored(a.Layer(), b.Layer())) return false;
    if (a.IsTrigger() || b.IsTrigger()) return a.HasRigidbody() || b.HasRigidbody();
    return a.IsDynamic() || b.IsDynamic();
}

void PairFilter::SetIgnored(int layerA, int layerB, bool ignore) {
    const std::uint32_t bitA = 1u << layerA;
    const std::uint32_t bitB = 1u << layerB;
    if (ignore) {
        // Both rows are kept in step so that Ignored needs to read only one: for layers 2 and 5,
        // row 2 gets bit 5 and row 5 gets bit 2.
        m_ignored[layerA] |= bitB;
        m_ignored[layerB] |= bitA;
    } else {
        m_ignored[layerA] &= ~bitB;
        m_ignored[layerB] &= ~bitA;
    }
}

bool PairFilter::Ignored(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (m_ignored[layerA] & (1u << layerB)) != 0;
}

}  // namespace engine
