// The shape of something physical. On an object with a Rigidbody (or under one) it shapes that
// body; on its own it is static scenery. A trigger collider never pushes anything: it only
// reports what overlaps it (OnTriggerStay). Disabling the component takes it out of the world.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class btCollisionShape;

namespace engine {

class PhysicsBody;
class Rigidbody;

class Collider : public Component {
public:
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local space.
    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center);
    // Friction and bounciness of a pair are the averages of the two colliders'. A body made of
    // several colliders takes its material from the first.
    float Friction() const { return m_friction; }
    void SetFriction(float friction);
    float Bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);

    // The active Rigidbody on this object or the nearest parent that has one; null when the
    // collider is static.
    Rigidbody* AttachedRigidbody() const;

    // The component that speaks for this collider in contacts (say, the game piece it
    // shapes), named by game code so the other side of a contact reaches it without searching
    // the object; null when none was named, it is not a T or it has been destroyed.
    // Contacts keep who it is while the world's structure stands still, so naming one moves it.
    void SetOwner(Component* owner);
    template <class T>
    T* Owner() const {
        return ComponentAs<T>(m_owner.Get());
    }

protected:
    // Subclasses call this whenever their geometry changes; the body it is part of takes it in
    // before the next step.
    void Changed();

    // The shape at scale 1, with the given collision margin; null when there is nothing to
    // collide with (the failure is logged).
    virtual std::unique_ptr<btCollisionShape> CreateShape(float margin) const = 0;
    // Resizes a shape made by CreateShape to the object's scale (positive on every axis).
    virtual void ScaleShape(btCollisionShape& shape, Vector3 scale, float margin) const = 0;
    // Round shapes roll: the physics world gives them rolling resistance.
    virtual bool IsRound() const { return false; }

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;
    friend class ContactReporter;
    friend struct QueryFilter;

    bool m_isTrigger = false;
    Vector3 m_center{0.0f};
    float m_friction = 0.5f;
    float m_bounciness = 0.0f;
    Ref<Component> m_owner;

    // Kept by the physics world.
    std::uint32_t m_revision = 0;
    bool m_tracked = false;
    std::uint64_t m_incarnation = 0;
    Ref<PhysicsBody> m_body;
};

}  // namespace engine
