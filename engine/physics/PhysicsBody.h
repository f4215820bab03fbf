// What the physics world keeps in Bullet for components: one Bullet rigid body standing either
// for a Rigidbody with the solid colliders attached to it, or for one collider alone: static
// scenery, or a trigger (which follows its own Transform and never pushes anything).
//
// Owned by the physics world. Components refer to it through a Ref, which reads null once the
// world drops it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;
class Transform;
struct PhysicsSettings;

class PhysicsBody : public Object {
public:
    enum class Kind : std::uint8_t { Dynamic, Kinematic, Static, Trigger };

    // A Rigidbody; its colliders are attached afterwards.
    PhysicsBody(Rigidbody& rigidbody, const PhysicsSettings& settings);
    // A collider alone: scenery when solid, else a trigger attached to `rigidbody` (or none).
    PhysicsBody(Collider& collider, Rigidbody* rigidbody, const PhysicsSettings& settings);
    ~PhysicsBody() override;
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    Kind GetKind() const { return m_kind; }
    bool StandsFor(const Rigidbody& rigidbody) const;
    bool StandsAlone(const Collider& collider) const;
    bool Holds(const Collider& collider) const;
    // The Rigidbody this body is, or the one a trigger is attached to; null once it is gone.
    Rigidbody* GetRigidbody() const;
    // The collider that a Bullet child-shape index (from contacts and ray hits) belongs to.
    Collider* ColliderAt(int shapeIndex) const;
    // Whether its shape has parts (offsets or several colliders): only then does ColliderAt
    // depend on the index.
    bool HasParts() const { return m_compound != nullptr; }
    // Whether this is the body of its Rigidbody (not a trigger or scenery standing alone).
    bool OwnsRigidbody() const { return m_ownsRigidbody; }
    btRigidBody& Bullet() { return *m_body; }
    const btRigidBody& Bullet() const { return *m_body; }
    Vector3 PreStepVelocity() const { return m_preStepVelocity; }

    // What the pair filter reads; fixed while the body is in the Bullet world.
    bool IsTrigger() const { return m_kind == Kind::Trigger; }
    bool IsDynamic() const { return m_kind == Kind::Dynamic; }
    bool HasRigidbody() const { return m_rigidbodyKey != 0; }
    std::uint64_t RigidbodyKey() const { return m_rigidbodyKey; }
    int Layer() const { return m_layer; }

    // --- Keeping up with the components -------------------------------------------------------
    // False once what the body stands for has gone or changed nature; colliders that must move
    // to another body are added to `displaced`. Notes what needs rebuilding.
    // `structureUnchanged`: the world's structure is as it was at the last call, so only the
    // settings need a look.
    bool Validate(std::vector<Ref<Collider>>& displaced, bool structureUnchanged);
    // Whether its components still take part; bodies waiting to be dropped are skipped.
    bool Live() const;
    // One of its components changed a setting (a size, a mass): the next Validate compares.
    void NoteRevised() { m_revised = true; }
    void Attach(Collider& collider);
    void Detach(const Collider& collider);

    bool NeedsRebuild() const { return m_needsRebuild; }
    bool NeedsReadd() const { return m_needsReadd; }
    bool NeedsDynamics() const { return m_needsDynamics; }
    // Shapes, material, mass and flags from the components; only while out of the Bullet world.
    void Rebuild(const PhysicsSettings& settings, Vector3 gravity);
    // Mass, drag, gravity and constraints of a Rigidbody, in place.
    void ApplyDynamics(const PhysicsSettings& settings, Vector3 gravity);
    void SetGravity(Vector3 gravity);

    // The layer of its object now (the body moves to another Bullet world when it changes).
    int CurrentLayer() const;
    bool InWorld() const { return m_world != nullptr; }
    // The Bullet world it is in, or null.
    btDiscreteDynamicsWorld* World() const { return m_world; }
    void AddTo(btDiscreteDynamicsWorld& world);
    void RemoveFromWorld();

    // --- Every step ---------------------------------------------------------------------------
    // `settled`: the world's structure is as it was at the last Validate, so what the body
    // stands for is known to be alive and is reached without asking its handles (nothing is
    // destroyed, deactivated or recycled without moving the world's structure version).
    // Follows what code did to the Transforms: moves (teleports) the body, resizes its shapes.
    // True when scenery moved or a body changed size, so what rests on it must wake up.
    bool SyncFromTransform(const PhysicsSettings& settings, bool settled);
    void CapturePreStep();
    // Writes a simulated body's pose to its Transform (not counted as a move by code).
    void WriteToTransform(bool settled);

private:
    struct Slot {
        Ref<Collider> collider;
        Collider* known = nullptr;  // while the body is settled
        std::uint64_t incarnation = 0;
        std::uint32_t revision = 0;
        std::unique_ptr<btCollisionShape> shape;
        Vector3 scale{1.0f};
        std::uint64_t relativeStamp = 0;
        int childIndex = -1;
        // Whether the collider sits on the body's own object (it cannot move against the body),
        // as of the last build.
        bool own = false;
    };

    // Marks what a changed mass, size or layer needs (new dynamics, a rebuild, a re-add).
    void NoteSettingChanges(bool settled);
    Transform* BodyTransform() const { return m_transform.Get(); }
    Transform* BodyTransform(bool settled) const {
        return settled ? m_knownTransform : m_transform.Get();
    }
    Vector3 SlotScale(const Collider& collider) const;
    std::uint64_t RelativeStamp(const Collider& collider) const;
    btTransform SlotPose(const Slot& slot) const;
    void BuildShapes(const PhysicsSettings& settings);
    void ApplyMaterial();
    void ApplyKind(const PhysicsSettings& settings, Vector3 gravity);
    void AdoptStartingMotion();
    void PlaceAtTransform();
    void Teleport(Vector3 position, Quaternion rotation);
    bool Reshape(const PhysicsSettings& settings, const Transform* body, bool bodyTransformChanged,
                 bool settled);
    bool Round() const;

    Kind m_kind = Kind::Static;
    bool m_ownsRigidbody = false;
    Ref<Rigidbody> m_rigidbody;
    std::uint64_t m_incarnation = 0;
    std::uint64_t m_rigidbodyKey = 0;
    std::uint32_t m_rigidbodyRevision = 0;
    Ref<Transform> m_transform;
    // What the handles above point to, for the steps while the body is settled.
    Rigidbody* m_knownRigidbody = nullptr;
    Transform* m_knownTransform = nullptr;
    std::vector<Slot> m_slots;

    std::unique_ptr<btEmptyShape> m_empty;
    std::unique_ptr<btCompoundShape> m_compound;
    std::unique_ptr<btRigidBody> m_body;
    int m_layer = 0;
    btDiscreteDynamicsWorld* m_world = nullptr;
    bool m_built = false;
    bool m_needsRebuild = true;
    bool m_needsReadd = false;
    bool m_needsDynamics = false;
    bool m_wasActive = true;
    bool m_revised = true;

    // The pose last exchanged with the Transform, and the sum of its chain's versions then.
    std::uint64_t m_syncedStamp = 0;
    Vector3 m_syncedPosition{0.0f};
    Quaternion m_syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_preStepVelocity{0.0f};
};

}  // namespace engine
