/*
 * Keeps one Bullet body in step with either a Rigidbody and its solid colliders, or a single
 * static or trigger collider. Validate compares incarnations and revisions with the recorded ones
 * and raises the m_needs flags; Rebuild then makes shapes, material, pose and kind anew outside
 * the Bullet world, and AddTo puts the body in. SyncFromTransform carries moves made by code into
 * Bullet, and WriteToTransform carries simulated poses back. Both record the synced pose and
 * stamp, so that a pose written by the simulation is not taken for a move by code.
 */
#include "engine/physics/PhysicsBody.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletTuning.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Shapes never shrink to nothing: a pop animation starting at scale 0 would otherwise hand
// Bullet a degenerate shape.
constexpr float kSmallestScale = 0.01f;

// Bullet multiplies motion by these factors, so freezing Y alone gives (1, 0, 1).
btVector3 FreedomOf(bool frozenX, bool frozenY, bool frozenZ) {
    return btVector3(frozenX ? 0.0f : 1.0f, frozenY ? 0.0f : 1.0f, frozenZ ? 0.0f : 1.0f);
}

}  // namespace

// The body starts massless, with an empty shape and no slots: colliders arrive through Attach, and
// mass and real shapes through Rebuild.
PhysicsBody::PhysicsBody(Rigidbody& rigidbody, const PhysicsSettings& settings)
    : m_kind(rigidbody.IsKinematic() ? Kind::Kinematic : Kind::Dynamic),
      m_ownsRigidbody(true),
      m_rigidbody(&rigidbody),
      m_incarnation(rigidbody.m_incarnation),
      m_rigidbodyKey(rigidbody.m_incarnation),
      m_transform(&rigidbody.GetTransform()),
      m_knownRigidbody(&rigidbody),
      m_knownTransform(&rigidbody.GetTransform()),
      m_empty(std::make_unique<btEmptyShape>()),
      m_body(std::make_unique<btRigidBody>(
          BulletTuning::BodyInfo(0.0f, m_empty.get(), btVector3(0, 0, 0), settings))) {
    // The pair filter and the overlap collector get from a Bullet object back to this one through
    // the user pointer, so a PhysicsBody must stay at its address.
    m_body->setUserPointer(this);
    rigidbody.m_body = this;
}

// The Rigidbody is only referred to here, not represented. Its incarnation becomes the key that
// keeps a trigger from pairing with the other parts of that Rigidbody; 0 means there is none.
PhysicsBody::PhysicsBody(Collider& collider, Rigidbody* rigidbody, const PhysicsSettings& settings)
    : m_kind(collider.IsTrigger() ? Kind::Trigger : Kind::Static),
      m_rigidbody(rigidbody),
      m_incarnation(collider.m_incarnation),
      m_rigidbodyKey(rigidbody ? rigidbody->m_incarnation : 0),
      m_transform(&collider.GetTransform()),
      m_knownRigidbody(rigidbody),
      m_knownTransform(&collider.GetTransform()),
      m_empty(std::make_unique<btEmptyShape>()),
      m_body(std::make_unique<btRigidBody>(
          BulletTuning::BodyInfo(0.0f, m_empty.get(), btVector3(0, 0, 0), settings))) {
    m_body->setUserPointer(this);
    Attach(collider);
}

// Bullet's world holds a plain pointer to m_body, so RemoveFromWorld has to come first.
PhysicsBody::~PhysicsBody() {
    ENGINE_ASSERT(!m_world, "a physics body is dropped while still in the Bullet world");
}

bool PhysicsBody::StandsFor(const Rigidbody& rigidbody) const {
    return m_ownsRigidbody && m_rigidbody.Get() == &rigidbody;
}

bool PhysicsBody::StandsAlone(const Collider& collider) const {
    return !m_ownsRigidbody && !m_slots.empty() && m_slots.front().collider.Get() == &collider;
}

bool PhysicsBody::Holds(const Collider& collider) const {
    return std::any_of(m_slots.begin(), m_slots.end(),
                       [&](const Slot& s) { return s.collider.Get() == &collider; });
}

Rigidbody* PhysicsBody::GetRigidbody() const {
    return m_rigidbody.Get();
}

Collider* PhysicsBody::ColliderAt(int shapeIndex) const {
    if (m_compound) {
        // Child indices are the ones BuildShapes stored in the slots; they can differ from slot
        // positions.
        for (const Slot& slot : m_slots)
            if (slot.childIndex == shapeIndex) return slot.collider.Get();
    }
    // A single shape, or a contact that does not say which child it touched.
    for (const Slot& slot : m_slots)
        if (slot.shape) return slot.collider.Get();
    // A body whose slots all lack a shape ends here, so callers must expect null.
    return nullptr;
}

// --- Keeping up with the components ---------------------------------------------------------

bool PhysicsBody::Live() const {
    // The pointer alone is not enough: a component whose incarnation has changed since this body
    // was made counts as a different one.
    if (m_ownsRigidbody) {
        const Rigidbody* rb = m_rigidbody.Get();
        return rb && rb->m_tracked && rb->m_incarnation == m_incarnation;
    }
    const Collider* c = m_slots.empty() ? nullptr : m_slots.front().collider.Get();
    return c && c->m_tracked && c->m_incarnation == m_incarnation;
}

// Returns false when this body can no longer stand for its component and has to be dropped.
// Colliders that lose their place but are still tracked are added to `displaced`, so that the
// caller can house them elsewhere; on true, the m_needs flags tell what is left to do.
bool PhysicsBody::Validate(std::vector<Ref<Collider>>& displaced, bool structureUnchanged) {
    // Nothing came, went, moved in the tree or changed activity, kind or layer since the last
    // look: only what changes without that (a size, a mass) can be new.
    if (structureUnchanged) {
        NoteSettingChanges(true);
        return true;
    }
    auto displace = [&](Collider* c) {
        if (c && c->m_tracked) displaced.emplace_back(c);
    };
    if (!Live()) {
        for (const Slot& slot : m_slots)
            displace(slot.collider.Get());
        return false;
    }
    Transform* body = BodyTransform();
    if (m_ownsRigidbody) {
        const Rigidbody& rb = *m_rigidbody.Get();
        // A slot stays only while its collider is tracked, unchanged in incarnation, solid and
        // still under the body's transform. remove_if tests each slot once, so a collider is
        // displaced no more than once.
        const auto gone = std::remove_if(m_slots.begin(), m_slots.end(), [&](const Slot& slot) {
            Collider* c = slot.collider.Get();
            const bool stays = c && c->m_tracked && c->m_incarnation == slot.incarnation &&
                               !c->IsTrigger() && c->GetTransform().IsChildOf(*body);
            if (!stays) displace(c);
            return !stays;
        });
        if (gone != m_slots.end()) {
            m_slots.erase(gone, m_slots.end());
            // The erased slots owned shapes that the compound still points to, so a rebuild must
            // come before Bullet uses the body again.
            m_needsRebuild = true;
        }
        // A switch between kinematic and dynamic keeps the body and its slots, because Rebuild
        // reads the kind again from the Rigidbody.
        if (rb.IsKinematic() != (m_kind == Kind::Kinematic)) m_needsRebuild = true;
    } else {
        Collider& c = *m_slots.front().collider.Get();
        // Rebuild never changes the kind of a lone collider's body, so a switch between trigger
        // and static gives up this body and hands the collider back.
        if (c.IsTrigger() != (m_kind == Kind::Trigger)) {
            displace(&c);
            return false;
        }
        // The key was fixed at construction; once its Rigidbody is gone or has a new incarnation,
        // the pair filter would group this body by an outdated number.
        if (m_rigidbodyKey != 0) {
            const Rigidbody* rb = m_rigidbody.Get();
            if (!rb || !rb->m_tracked || rb->m_incarnation != m_rigidbodyKey) {
                displace(&c);
                return false;
            }
        }
    }
    NoteSettingChanges(false);
    return true;
}

// With `settled` the plain known pointers replace the Ref lookups, which is valid only while no
// component has come or gone.
void PhysicsBody::NoteSettingChanges(bool settled) {
    // A new layer moves the world's structure version (a settled body is on the layer it was),
    // and sizes and masses say when they change.
    if (!settled) {
        const Transform* t = BodyTransform();
        // Bullet keeps the pairs it has already accepted, so the body must be taken out and added
        // again for the pair filter to judge it by its new layer.
        if (t && t->GetGameObject().Layer() != m_layer) m_needsReadd = true;
    }
    if (settled && !m_revised) return;
    m_revised = false;
    if (m_ownsRigidbody) {
        const Rigidbody* rb = settled ? m_knownRigidbody : m_rigidbody.Get();
        // A changed Rigidbody only needs ApplyDynamics, which the body can take while in the
        // world; a changed collider, below, needs new shapes.
        if (rb && rb->m_revision != m_rigidbodyRevision) m_needsDynamics = true;
    }
    for (const Slot& slot : m_slots) {
        const Collider* c = settled ? slot.known : slot.collider.Get();
        if (c && c->m_revision != slot.revision) m_needsRebuild = true;
    }
}

// Only records the collider; its shape is made by the next BuildShapes.
void PhysicsBody::Attach(Collider& collider) {
    Slot slot;
    slot.collider = &collider;
    slot.known = &collider;
    slot.incarnation = collider.m_incarnation;
    m_slots.push_back(std::move(slot));
    collider.m_body = this;
    m_needsRebuild = true;
}

void PhysicsBody::Detach(const Collider& collider) {
    std::erase_if(m_slots, [&](const Slot& s) { return s.collider.Get() == &collider; });
    m_needsRebuild = true;
}

// --- Building ---------------------------------------------------------------------------------

int PhysicsBody::CurrentLayer() const {
    const Transform* t = BodyTransform();
    return t ? t->GetGameObject().Layer() : m_layer;
}

Vector3 PhysicsBody::SlotScale(const Collider& collider) const {
    // Mirrored scales count as positive, since only the size matters to a shape: (-2, 0, 1)
    // becomes (2, 0.01, 1).
    return glm::max(glm::abs(collider.GetTransform().LossyScale()), Vector3(kSmallestScale));
}

// Adds up the versions of the transforms from the collider up to, but not including, the body's.
// Versions 4 and 7 give 11; if the second becomes 8, the sum 12 shows that the collider may have
// moved relative to the body. A collider on the body's own object gives 0.
std::uint64_t PhysicsBody::RelativeStamp(const Collider& collider) const {
    std::uint64_t stamp = 0;
    const Transform* body = BodyTransform();
    for (const Transform* t = &collider.GetTransform(); t && t != body; t = t->Parent())
        stamp += t->Version();
    return stamp;
}

btTransform PhysicsBody::SlotPose(const Slot& slot) const {
    const Collider& c = *slot.collider.Get();
    const Transform& own = c.GetTransform();
    // The center is scaled with its sign, unlike the shape, so a mirrored object also mirrors its
    // offset.
    const Vector3 center = c.Center() * own.LossyScale();
    const Transform& body = *BodyTransform();
    if (&own == &body) return btTransform(btQuaternion::getIdentity(), ToBullet(center));
    // World pose to body space: with the body at (5, 0, 0) and the collider at (7, 0, 0), both
    // unrotated and unscaled, a center of (0, 1, 0) puts the child at (2, 1, 0).
    const Quaternion toBody = glm::inverse(body.Rotation());
    const Vector3 position = toBody * (own.Position() - body.Position());
    const Quaternion rotation = toBody * own.Rotation();
    return ToBullet(position + rotation * center, rotation);
}

void PhysicsBody::BuildShapes(const PhysicsSettings& settings) {
    // The body lets go of its old shape before the compound and the slot shapes are freed, so it
    // never points at a deleted one.
    m_body->setCollisionShape(m_empty.get());
    m_compound.reset();
    Slot* single = nullptr;
    int count = 0;
    for (Slot& slot : m_slots) {
        slot.shape.reset();
        slot.childIndex = -1;
        Collider* c = slot.collider.Get();
        if (!c) continue;
        // Recorded even if no shape results, so a collider without one does not ask for a rebuild
        // again until its revision changes.
        slot.revision = c->m_revision;
        slot.scale = SlotScale(*c);
        slot.relativeStamp = RelativeStamp(*c);
        slot.shape = c->CreateShape(settings.collisionMargin);
        slot.own = &c->GetTransform() == BodyTransform();
        if (!slot.shape) continue;
        c->ScaleShape(*slot.shape, slot.scale, settings.collisionMargin);
        single = &slot;
        ++count;
    }
    // With no shape at all the body keeps m_empty, which ApplyDynamics recognises by its type.
    if (count == 0) return;
    const Collider& first = *single->collider.Get();
    if (count == 1 && &first.GetTransform() == BodyTransform() && first.Center() == Vector3(0)) {
        m_body->setCollisionShape(single->shape.get());
        return;
    }
    // Offsets and several parts need a compound; its child index tells contacts apart.
    m_compound = std::make_unique<btCompoundShape>(true, count);
    for (Slot& slot : m_slots) {
        if (!slot.shape) continue;
        // Read before the child is added, the count is the index it will get: if the second of
        // three slots has no shape, the indices are 0, -1 and 1.
        slot.childIndex = m_compound->getNumChildShapes();
        m_compound->addChildShape(SlotPose(slot), slot.shape.get());
    }
    m_body->setCollisionShape(m_compound.get());
}

// The first slot with a shape speaks for the whole body, as it does in ApplyMaterial.
bool PhysicsBody::Round() const {
    for (const Slot& slot : m_slots) {
        const Collider* c = slot.collider.Get();
        if (c && slot.shape) return c->IsRound();
    }
    return false;
}

// A Bullet body has one friction and one restitution, so the first collider with a shape decides
// for all; the values set here remain when there is none.
void PhysicsBody::ApplyMaterial() {
    float friction = 0.5f;
    float bounciness = 0.0f;
    for (const Slot& slot : m_slots) {
        const Collider* c = slot.collider.Get();
        if (!c || !slot.shape) continue;
        friction = c->Friction();
        bounciness = c->Bounciness();
        break;
    }
    m_body->setFriction(friction);
    m_body->setRestitution(bounciness);
}

void PhysicsBody::ApplyKind(const PhysicsSettings& settings, Vector3 gravity) {
    // Only the flags that tell the kinds apart are cleared; others set on the body survive.
    const int flags = m_body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                      btCollisionObject::CF_KINEMATIC_OBJECT |
                                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
    const btVector3 zero(0, 0, 0);
    switch (m_kind) {
        case Kind::Dynamic:
            m_body->setCollisionFlags(flags);
            ApplyDynamics(settings, gravity);
            // A body that was kinematic before is in DISABLE_DEACTIVATION, which the ordinary
            // setActivationState would not leave.
            m_body->forceActivationState(ACTIVE_TAG);
            m_body->setDeactivationTime(0.0f);
            return;
        case Kind::Kinematic:
        case Kind::Trigger:
            // Bullet marks massless bodies static; kinematic ones must not be (static bodies
            // are never asked where they moved).
            m_body->setMassProps(0.0f, zero);
            // Must follow setMassProps: `flags` was read before it, so writing it back removes the
            // static mark that zero mass has just set.
            m_body->setCollisionFlags(
                flags | btCollisionObject::CF_KINEMATIC_OBJECT |
                (m_kind == Kind::Trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            // Always awake: a held body or a trigger must notice what it meets even when
            // everything around it sleeps.
            m_body->forceActivationState(DISABLE_DEACTIVATION);
            break;
        case Kind::Static:
            m_body->setMassProps(0.0f, zero);
            m_body->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
            break;
    }
    // Reached by all kinds but Dynamic: speed left from a time as a dynamic body must not linger,
    // and a threshold of 0 turns continuous collision off.
    m_body->setLinearVelocity(zero);
    m_body->setAngularVelocity(zero);
    m_body->setCcdMotionThreshold(0.0f);
}

void PhysicsBody::ApplyDynamics(const PhysicsSettings& settings, Vector3 gravity) {
    m_needsDynamics = false;
    const Rigidbody* rb = m_rigidbody.Get();
    if (!m_ownsRigidbody || !rb) return;
    // Noted for kinematic bodies too, so that a new mass does not raise m_needsDynamics again and
    // again; the mass itself is applied when a rebuild makes the body dynamic.
    m_rigidbodyRevision = rb->m_revision;
    if (m_kind != Kind::Dynamic) return;
    const btCollisionShape& shape = *m_body->getCollisionShape();
    btVector3 inertia(0, 0, 0);
    // Bullet's empty shape cannot compute an inertia. For a solid ball it is 2/5 of mass times
    // radius squared, so radius 0.5 gives 0.1 times the mass: 0.2 for a mass of 2.
    if (shape.getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
        // No collider: turn like a ball of radius 0.5.
        inertia = btVector3(1, 1, 1) * (0.1f * rb->Mass());
    } else {
        shape.calculateLocalInertia(rb->Mass(), inertia);
    }
    m_body->setMassProps(rb->Mass(), inertia);
    // setMassProps only stores the inertia in body space; this turns it into world space with the
    // current rotation, which is why Rebuild places the body first.
    m_body->updateInertiaTensor();
    m_body->setDamping(BulletTuning::DampingFor(rb->Drag()),
                       BulletTuning::DampingFor(rb->AngularDrag()));
    using RC = RigidbodyConstraints;
    const RC c = rb->Constraints();
    m_body->setLinearFactor(FreedomOf(HasConstraint(c, RC::FreezePositionX),
                                      HasConstraint(c, RC::FreezePositionY),
                                      HasConstraint(c, RC::FreezePositionZ)));
    m_body->setAngularFactor(FreedomOf(HasConstraint(c, RC::FreezeRotationX),
                                       HasConstraint(c, RC::FreezeRotationY),
                                       HasConstraint(c, RC::FreezeRotationZ)));
    SetGravity(gravity);
    BulletTuning::ApplyToMovingBody(*m_body, settings, Round());
    if (m_world) m_body->activate(true);
}

void PhysicsBody::SetGravity(Vector3 gravity) {
    const Rigidbody* rb = m_rigidbody.Get();
    if (m_kind != Kind::Dynamic || !rb) return;
    const int flags = m_body->getFlags();
    if (rb->UseGravity()) {
        m_body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        m_body->setGravity(ToBullet(gravity));
    } else {
        // Without this flag Bullet would put the world's gravity back when the body is added or
        // the world's gravity changes.
        m_body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        m_body->setGravity(btVector3(0, 0, 0));
    }
}

// Hands over the velocities and force stored on the Rigidbody before it had a built body. Runs
// only in the first Rebuild; later ones leave a dynamic body's current velocity alone.
void PhysicsBody::AdoptStartingMotion() {
    Rigidbody* rb = m_rigidbody.Get();
    if (!m_ownsRigidbody || !rb) return;
    if (m_kind == Kind::Dynamic) {
        m_body->setLinearVelocity(ToBullet(rb->m_velocity));
        m_body->setAngularVelocity(ToBullet(rb->m_angularVelocity));
        if (rb->m_pendingForce != Vector3(0.0f))
            m_body->applyCentralForce(ToBullet(rb->m_pendingForce));
    }
    // Dropped for a kinematic body as well, so an old force cannot burst out when it turns dynamic
    // later.
    rb->m_pendingForce = Vector3(0.0f);
}

void PhysicsBody::PlaceAtTransform() {
    const Transform& t = *BodyTransform();
    m_syncedPosition = t.Position();
    m_syncedRotation = t.Rotation();
    m_syncedStamp = t.ChainVersion();
    const btTransform pose = ToBullet(m_syncedPosition, m_syncedRotation);
    m_body->setWorldTransform(pose);
    // With both poses equal Bullet sees no movement, and so derives no velocity from the
    // placement.
    m_body->setInterpolationWorldTransform(pose);
}

// The order matters: inertia is computed from the shape and turned by the pose, so both come
// before ApplyKind, and the starting motion comes after it, once mass and damping are set.
void PhysicsBody::Rebuild(const PhysicsSettings& settings, Vector3 gravity) {
    ENGINE_ASSERT(!m_world, "a physics body is rebuilt inside the Bullet world");
    if (const Rigidbody* rb = m_rigidbody.Get(); m_ownsRigidbody && rb)
        m_kind = rb->IsKinematic() ? Kind::Kinematic : Kind::Dynamic;
    BuildShapes(settings);
    ApplyMaterial();
    PlaceAtTransform();
    ApplyKind(settings, gravity);
    BulletTuning::ApplyToAnyBody(*m_body, settings);
    if (!m_built) AdoptStartingMotion();
    m_built = true;
    // Makes WriteToTransform write at least once, even if the body falls asleep in its first step.
    m_wasActive = true;
    m_needsRebuild = false;
    m_needsReadd = false;
    m_needsDynamics = false;
}

void PhysicsBody::AddTo(btDiscreteDynamicsWorld& world) {
    // Set before addRigidBody, because Bullet may consult the pair filter as soon as the body has
    // a proxy.
    m_layer = CurrentLayer();
    // Every body meets every other as far as Bullet's groups go; the pair filter decides.
    world.addRigidBody(m_body.get(), btBroadphaseProxy::DefaultFilter,
                       btBroadphaseProxy::AllFilter);
    // Its contacts are all to be found again, which a sleeping body would never do.
    if (m_kind == Kind::Dynamic) m_body->activate(true);
    m_world = &world;
    m_needsReadd = false;
}

void PhysicsBody::RemoveFromWorld() {
    // Calling this for a body that is already out does nothing.
    if (!m_world) return;
    m_world->removeRigidBody(m_body.get());
    m_world = nullptr;
}

// --- Every step -------------------------------------------------------------------------------

void PhysicsBody::Teleport(Vector3 position, Quaternion rotation) {
    const btTransform pose = ToBullet(position, rotation);
    m_body->setWorldTransform(pose);
    // A kinematic body keeps where it was at the last step, so Bullet derives its velocity from
    // this move and it pushes what it sweeps into; anything else simply jumps.
    if (m_kind == Kind::Static || m_kind == Kind::Dynamic)
        m_body->setInterpolationWorldTransform(pose);
    if (m_kind == Kind::Dynamic) m_body->activate(true);
    // Refreshes the broadphase bounds now, so that queries made before the next step look for the
    // body in its new place.
    if (m_world) m_world->updateSingleAabb(m_body.get());
    m_syncedPosition = position;
    m_syncedRotation = rotation;
}

// Resizes shapes and moves compound children in place, so the body can stay in the world without a
// Rebuild. Returns whether anything changed; the caller then refreshes the bounds.
bool PhysicsBody::Reshape(const PhysicsSettings& settings, const Transform* body,
                          bool bodyTransformChanged, bool settled) {
    bool changed = false;
    for (Slot& slot : m_slots) {
        // A collider on the body's own object only changes with the body's transform.
        if (slot.own && !bodyTransformChanged) continue;
        Collider* c = settled ? slot.known : slot.collider.Get();
        if (!c || !slot.shape) continue;
        const bool own = &c->GetTransform() == body;
        bool placeChanged = false;
        if (!own) {
            const std::uint64_t relative = RelativeStamp(*c);
            // The stamp leaves out the body's own transform, but that one's scale also moves and
            // sizes the colliders below it, so a change there counts too.
            placeChanged = relative != slot.relativeStamp || bodyTransformChanged;
            slot.relativeStamp = relative;
        }
        if (!placeChanged && !(own && bodyTransformChanged)) continue;
        const Vector3 scale = SlotScale(*c);
        const bool rescaled = scale != slot.scale;
        if (rescaled) {
            slot.scale = scale;
            c->ScaleShape(*slot.shape, scale, settings.collisionMargin);
        }
        // SlotPose scales the center, so a resize alone can shift a child: center (0, 1, 0) goes
        // from height 1 to 2 when the scale doubles. The false puts off recomputing the compound's
        // bounds until all children are done.
        if (m_compound && slot.childIndex >= 0 && (rescaled || placeChanged))
            m_compound->updateChildTransform(slot.childIndex, SlotPose(slot), false);
        changed = changed || rescaled || placeChanged;
    }
    if (!changed) return false;
    if (m_compound) m_compound->recalculateLocalAabb();
    if (m_kind == Kind::Dynamic) {
        const Rigidbody& rb = settled ? *m_knownRigidbody : *m_rigidbody.Get();
        btVector3 inertia(0, 0, 0);
        // Inertia depends on size even at equal mass: a ball of twice the radius has four times as
        // much.
        m_body->getCollisionShape()->calculateLocalInertia(rb.Mass(), inertia);
        m_body->setMassProps(rb.Mass(), inertia);
        m_body->updateInertiaTensor();
        BulletTuning::ApplyToMovingBody(*m_body, settings, Round());
        m_body->activate(true);
    }
    return true;
}

// Returns true when a static body was moved or any shape changed; moving a dynamic or kinematic
// body without a change of shape returns false.
bool PhysicsBody::SyncFromTransform(const PhysicsSettings& settings, bool settled) {
    const Transform* t = BodyTransform(settled);
    if (!t) return false;
    const std::uint64_t stamp = t->ChainVersion();
    const bool changed = stamp != m_syncedStamp;
    bool wake = false;
    if (changed) {
        m_syncedStamp = stamp;
        const Vector3 position = t->Position();
        const Quaternion rotation = t->Rotation();
        // A change of scale alone leaves the body where the simulation put it.
        if (position != m_syncedPosition || rotation != m_syncedRotation) {
            Teleport(position, rotation);
            wake = m_kind == Kind::Static;
        }
    }
    // Called even if the body's own stamp is unchanged, because a collider further down the tree
    // may have moved by itself.
    if (Reshape(settings, t, changed, settled)) {
        if (m_world) m_world->updateSingleAabb(m_body.get());
        wake = true;
    }
    return wake;
}

// Keeps the velocity from before the step's contacts alter it; static bodies and triggers count as
// still.
void PhysicsBody::CapturePreStep() {
    const bool moves = m_kind == Kind::Dynamic || m_kind == Kind::Kinematic;
    m_preStepVelocity = moves ? FromBullet(m_body->getLinearVelocity()) : Vector3(0.0f);
}

void PhysicsBody::WriteToTransform(bool settled) {
    if (m_kind != Kind::Dynamic) return;
    const bool active = m_body->isActive();
    // One more write after falling asleep: the last step it moved in.
    if (!active && !m_wasActive) return;
    // For steps that end awake, awake, asleep, asleep, the first three write and the fourth
    // returns above.
    m_wasActive = active;
    Transform* t = BodyTransform(settled);
    if (!t) return;
    const btTransform& pose = m_body->getWorldTransform();
    t->SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
    // Read back from the transform rather than from Bullet, since conversion through a parent can
    // round the values; SyncFromTransform compares exactly and would otherwise see a move.
    m_syncedPosition = t->Position();
    m_syncedRotation = t->Rotation();
    m_syncedStamp = t->ChainVersion();
}

}  // namespace engine
