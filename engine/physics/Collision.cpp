/*
 * Works out a contact's points only when they are asked for. A pending collision points to a
 * manifold or a list; the first Contacts() call turns that into points of its own, and later calls
 * return those. Copying goes through Contacts() too, so the copy's points depend on neither.
 */
#include "engine/physics/Collision.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/BulletConvert.h"

namespace engine {

Collision::Collision(const Collision& other)
    : collider(other.collider),
      rigidbody(other.rigidbody),
      gameObject(other.gameObject),
      relativeVelocity(other.relativeVelocity),
      m_owner(other.m_owner),
      m_contacts(other.Contacts()) {}

Collision& Collision::operator=(const Collision& other) {
    if (this == &other) return *this;
    collider = other.collider;
    rigidbody = other.rigidbody;
    gameObject = other.gameObject;
    relativeVelocity = other.relativeVelocity;
    m_owner = other.m_owner;
    m_contacts = other.Contacts();
    // Drops what this object still had pending, or the next Contacts() would add those points to
    // the copied ones.
    m_source = Source{};
    m_pending = false;
    return *this;
}

ContactPoint Collision::PointOf(const btManifoldPoint& p, bool swapped) {
    // Bullet's normal points from body 1 towards body 0.
    const Vector3 normal = FromBullet(p.m_normalWorldOnB);
    ContactPoint contact;
    contact.point = FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
    // Each side wants the normal pointing towards itself, so body 1 gets it reversed.
    contact.normal = swapped ? -normal : normal;
    contact.separation = p.getDistance();
    return contact;
}

void Collision::AppendPoints(const btPersistentManifold& m, float touchDistance, bool swapped,
                             std::vector<ContactPoint>& out) {
    for (int j = 0; j < m.getNumContacts(); ++j) {
        const btManifoldPoint& p = m.getContactPoint(j);
        if (p.getDistance() <= touchDistance) out.push_back(PointOf(p, swapped));
    }
}

const std::vector<ContactPoint>& Collision::Contacts() const {
    if (!m_pending) return m_contacts;
    m_pending = false;
    if (m_source.points) m_contacts = *m_source.points;
    if (const btPersistentManifold* m = m_source.manifold)
        AppendPoints(*m, m_source.touchDistance, m_source.swapped, m_contacts);
    // Turns only this object's points; the source list stays as it is for the other side.
    if (m_source.flip) {
        for (ContactPoint& p : m_contacts)
            p.normal = -p.normal;
    }
    // The points are held here now, so the source may go away.
    m_source = Source{};
    return m_contacts;
}

}  // namespace engine
