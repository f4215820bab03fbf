/*
 * Takes a body from held to free, through its contacts, to a merge or back into the pool. Contacts
 * reach JudgeCollision, which chooses between a merge, a joker's hit and a shuffle ball's blast. A
 * merge runs Merge, a timed flight, then Arrive and Upgrade; a joker flies through Unlock and
 * calls Upgrade on the body it hit. The flag isCollision reserves a body for the length of such an
 * action, so it has to be set before the flight starts and cleared before the body can act again.
 */
#include "game/battle/Cube.h"

#include <cmath>

#include "engine/core/Resources.h"
#include "engine/physics/Collision.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleManager.h"
#include "game/battle/CubeManager.h"
#include "game/battle/GameSounds.h"
#include "game/battle/MergeEffects.h"
#include "game/battle/SceneObjItem.h"
#include "game/data/GameData.h"
#include "game/foundation/ObjectPool.h"

namespace game {
namespace {

bool IsCubeMode(GameType t) {
    return t == GameType::Cube || t == GameType::CubeSZ;
}

// The pose on the board nearest to `q`: turned about the board's normal only, facing the player
// or turned round to face away. The upright stays where it points within the board's plane.
engine::Quaternion FlatPose(engine::Quaternion q) {
    // Only the upright's x and y count. An upright pointing along -x gives atan2(1, 0), a turn of
    // 90 degrees, which carries +y onto -x again.
    const engine::Vector3 up = q * engine::Vector3(0.0f, 1.0f, 0.0f);
    const engine::Vector3 facing = q * engine::Vector3(0.0f, 0.0f, 1.0f);
    const float turn = std::atan2(-up.x, up.y) * engine::kRad2Deg;
    const engine::Quaternion spin = engine::AngleAxis(turn, {0.0f, 0.0f, 1.0f});
    // The half turn is applied first, about the body's own upright, so it reverses the facing
    // without moving the upright. A facing exactly edge-on (z = 0) counts as towards positive z.
    if (facing.z >= 0.0f) return spin;
    return spin * engine::AngleAxis(180.0f, {0.0f, 1.0f, 0.0f});
}

}  // namespace

Cube* Cube::On(const engine::Collider& collider) {
    if (Cube* c = collider.Owner<Cube>()) return c;
    return collider.GetGameObject().GetComponent<Cube>();
}

void Cube::Awake() {
    // The shuffle ball's delayed self-recycling calls it by name.
    ExposeMethod("Recycle", [this] { Recycle(); });
    rbody = GetComponent<engine::Rigidbody>();
    // The collider may sit on a child. It is given an owner only when it sits on the body's own
    // object, so the quick path in On finds the same body as the component lookup would.
    boxCollider = GetGameObject().GetComponentInChildren<engine::Collider>(true);
    if (engine::Collider* c = boxCollider.Get(); c && &c->GetGameObject() == &GetGameObject())
        c->SetOwner(this);
    m_renderer = GetGameObject().GetComponentInChildren<engine::MeshRenderer>(true);
}

void Cube::OnDisable() {
    KillTweens();
}

engine::Material* Cube::material() const {
    engine::MeshRenderer* r = m_renderer.Get();
    return r ? r->GetMaterial(0) : nullptr;
}

engine::Material* Cube::material2() const {
    engine::MeshRenderer* r = m_renderer.Get();
    return r ? r->GetMaterial(1) : nullptr;
}

void Cube::Init(int level, const std::string& name, bool isAnim) {
    // A pooled body can come back with this flag still set from the merge that used it up, and
    // JudgeCollision would then ignore its contacts.
    isCollision = false;
    CloseRigidbody();
    GetTransform().SetLocalRotation(engine::IdentityRotation());
    GetTransform().SetLocalScale(engine::Vector3(0.1f));
    SetLevel(level, isAnim);
    // Comes after SetLevel, so a named mesh replaces whatever the level itself chose.
    if (!name.empty()) SetMest(name);
}

void Cube::SetLevel(int level, bool isAnim) {
    levelNum = level;
    BattleManager& battle = BattleManager::Instance();
    SetSize(battle.GetSize(levelNum), isAnim);
    SetTexture(level);
    SetColour(level);
    if (IsCubeMode(battle.gameType)) SetMest();
}

void Cube::SetSize(float size, bool isAnim) {
    if (isAnim) {
        BornAnim(size);
        return;
    }
    // A pop still running would go on writing the scale and undo the size set here.
    if (engine::Tween* s = sequence.Get()) s->Kill();
    GetTransform().SetLocalScale(engine::Vector3(size));
}

void Cube::BornAnim(float size) {
    sequence = &PopAnimation(GetTransform(), size);
}

void Cube::SetTexture(int level) {
    if (engine::Material* m = material())
        m->mainTexture = BattleManager::Instance().GetTexture(level);
}

void Cube::SetColour(int level) {
    // The colour tween is filed under the transform, so KillTweens, which kills by transform,
    // stops it too.
    if (engine::Material* m = material2())
        engine::Tweens::Color(*m, BattleManager::Instance().GetColor(level), 0.2f)
            .SetTarget(&GetTransform());
}

void Cube::SetMest(const std::string& name) {
    engine::MeshFilter* filter = mesh.Get();
    if (!filter) return;
    filter->mesh = engine::Resources::Load<engine::Mesh>("Cube/Ball/" + name);
}

void Cube::SetMest() {
    engine::MeshFilter* filter = mesh.Get();
    if (!filter) return;
    // Level 11 is 2^11 = 2048; levels 21 and 31 share its mesh.
    if (levelNum == 11 || levelNum == 21 || levelNum == 31) {
        // Remember the body's own mesh only once, so 2048 → 2048 keeps the original.
        if (!oldMest) oldMest = filter->mesh;
        filter->mesh = engine::Resources::Load<engine::Mesh>(BattleManager::kBigNumberMesh);
    } else if (oldMest) {
        // Reached on leaving a milestone, for example from 11 to 12, or when a pooled body that
        // ended on one is set up at an ordinary level. Clearing the memory lets the next milestone
        // store the mesh afresh.
        filter->mesh = oldMest;
        oldMest = nullptr;
    }
}

void Cube::OpenRigidbody() {
    isOpenRigidbody = true;
    if (engine::Collider* c = boxCollider.Get()) c->SetIsTrigger(false);
    if (engine::Rigidbody* b = rbody.Get()) {
        b->SetUseGravity(true);
        b->SetIsKinematic(false);
    }
    // A released shuffle ball that touches no body still goes back after one second. Cancelling
    // first makes a second release restart that second instead of adding another call.
    if (isShuffleBall) {
        CancelInvoke("Recycle");
        Invoke("Recycle", 1.0f);
    }
}

void Cube::CloseRigidbody() {
    isOpenRigidbody = false;
    if (engine::Collider* c = boxCollider.Get()) c->SetIsTrigger(true);
    if (engine::Rigidbody* b = rbody.Get()) {
        b->SetUseGravity(false);
        b->SetIsKinematic(true);
    }
}

void Cube::SetSmokeBall() {
    isSmokeBall = true;
    isCollision = false;
    GetTransform().SetLocalScale(engine::Vector3(1.0f));
    BornAnim(1.0f);
    GetTransform().SetLocalRotation(engine::IdentityRotation());
}

void Cube::SetShuffleBall() {
    isShuffleBall = true;
    isCollision = false;
    GetTransform().SetLocalScale(engine::Vector3(1.0f));
    BornAnim(1.0f);
}

// A velocity of (3, -4, 9) gives 7. A body without a rigid body counts as standing still.
float Cube::MergeSpeed() const {
    engine::Rigidbody* b = rbody.Get();
    if (!b) return 0.0f;
    const engine::Vector3 v = b->Velocity();
    return std::fabs(v.x) + std::fabs(v.y);
}

void Cube::JudgeCollision(const engine::Collision& contact) {
    if (!contact.collider) return;
    // A body named on its collider is found without a look at its object or its collider; the
    // tag is then asked only of a pair that would act (most touching pairs of a pile do not).
    Cube* other = contact.Owner<Cube>();
    // Without a named owner the tag has to be asked at once, before the slower component lookup;
    // with one, the question waits until the pair is known to act.
    const bool tagAsked = !other;
    const auto touchedIsCube = [&] {
        const engine::GameObject* touched =
            contact.gameObject ? contact.gameObject : &contact.collider->GetGameObject();
        return touched->CompareTag("Cube");
    };
    if (tagAsked) {
        if (!touchedIsCube()) return;
        other = On(*contact.collider);
    }
    // A reserved body takes no second partner. When three equal bodies touch, the first pair sets
    // the flags and the third has to wait.
    if (!other || other == this || isCollision || other->isCollision) return;
    const bool merges = other->levelNum == levelNum && !other->isSmokeBall && !other->isShuffleBall;
    const bool smokes = isSmokeBall && !other->isSmokeBall && !other->isShuffleBall;
    if (!merges && !smokes && !isShuffleBall) return;
    if (!tagAsked && !touchedIsCube()) return;

    // The slower body returns without setting a flag, leaving the pair to the other's callback: at
    // speeds 7 and 2, the body at 7 becomes the mover.
    if (merges) {
        // The faster body flies onto the other; on equal speeds the first callback wins.
        if (MergeSpeed() < other->MergeSpeed()) return;
        targetCube = other;
        isCollision = true;
        other->isCollision = true;
        // Both are held for the flight. As triggers they can overlap, and the partner stays at the
        // place Merge reads once as its goal.
        other->CloseRigidbody();
        CloseRigidbody();
        Merge();
        return;
    }
    if (smokes) {
        GameSounds::Play(Cue::JokerHit);
        targetCube = other;
        isCollision = true;
        // The hit body stays free under physics while the joker flies; this flag alone keeps it
        // out of other merges until its Upgrade clears it.
        other->isCollision = true;
        Unlock(other->GetTransform());
    } else if (isShuffleBall) {
        isCollision = true;
        GameSounds::Play(Cue::ShuffleBlast);
        // The blast is centred on this body's position, so it has to come before the ball is
        // recycled.
        Blast();
        Recycle();
    }
}

void Cube::Blast() {
    const bool cubeMode = IsCubeMode(BattleManager::Instance().gameType);
    const float force = cubeMode ? 5000.0f : 1000.0f;
    const float radius = cubeMode ? 3.0f : 2.0f;
    const engine::Vector3 centre = GetTransform().Position();
    for (const auto& ref : CubeManager::Instance().cubeList) {
        Cube* c = ref.Get();
        if (!c) continue;
        if (engine::Rigidbody* b = c->rbody.Get()) b->AddExplosionForce(force, centre, radius);
    }
}

void Cube::Merge() {
    Cube* partner = targetCube.Get();
    if (!partner) return;
    engine::Transform& t = GetTransform();
    engine::Tweens::Move(t, partner->GetTransform().Position(), 0.2f).OnComplete([this] {
        Arrive();
    });
    // The body swells to 1.2 times its size during the flight, then Upgrade pops it to the next
    // level's size. The spin lasts 0.5 s, so it runs on for 0.3 s after arrival.
    if (BattleManager::Instance().gameType == GameType::Ball) {
        engine::Tweens::Scale(t, t.LocalScale() * 1.2f, 0.2f);
        engine::Tweens::RotateAdd(t, engine::Vector3(0.0f, 360.0f, 0.0f), 0.5f);
    }
}

void Cube::Arrive() {
    // The body has to be free before the push below, since forces do not move a kinematic body.
    OpenRigidbody();
    engine::Transform& t = GetTransform();
    if (IsCubeMode(BattleManager::Instance().gameType)) {
        if (engine::Rigidbody* b = rbody.Get()) {
            // The blast starts one body height under the centre, so it pushes upwards: a body of
            // height 1 at y = 2 is pushed from y = 1.
            const engine::Vector3 below =
                t.Position() - engine::Vector3(0.0f, t.LocalScale().y, 0.0f);
            b->AddExplosionForce(500.0f, below, 10.0f);
        }
        // The wobble turns the body about the upright while the body also spins on the board:
        // between its turns those spins tip it out of the board's plane, and a body whose
        // turning is locked to the plane would stay tipped for good.
        WobbleAnimation(t).OnComplete([this] { LieFlat(); });
    }
    // The partner leaves the registry before Upgrade, which ends by having the board saved.
    if (Cube* partner = targetCube.Get()) partner->Recycle();
    BattleManager::Instance().Vibrate();
    Upgrade();
}

void Cube::LieFlat() {
    engine::Transform& t = GetTransform();
    t.SetRotation(FlatPose(t.Rotation()));
}

void Cube::Upgrade() {
    BattleManager& battle = BattleManager::Instance();
    const int n = levelNum;
    battle.PlaySoundEffect(SoundType::Guse);
    // Effect and colour belong to the new level, while the score below is given for the old one.
    // Merging two bodies of level 5 shows an effect of scale 1.5 in the colour of level 6.
    SpawnMergeEffect(GetTransform().Position(), 1.0f + 0.1f * static_cast<float>(n),
                     battle.GetColor(n + 1));
    ++battle.mergeCount;
    GameData::Instance().AddScore(n);
    isCollision = false;
    levelNum = n + 1;
    SetLevel(n + 1, true);
    battle.IsMaxLevel(n + 1);
    // With a model level of 3 the threshold is 10, so this first holds when two bodies of level 9
    // merge.
    if (n + 1 >= GameData::Instance().ModelInfo().Level + 7) battle.Unlock(*this);
    battle.KeepBoardSaved();
}

void Cube::Unlock(engine::Transform& target) {
    CloseRigidbody();
    // Read before the flight, so what happens on landing does not depend on the flag half a second
    // later.
    const bool joker = isSmokeBall;
    engine::Transform& t = GetTransform();
    engine::Tweens::Move(t, target.Position(), 0.5f).OnComplete([this, joker] {
        if (joker) {
            if (Cube* c = targetCube.Get()) c->Upgrade();
        }
        Recycle();
    });
    engine::Tweens::Scale(t, target.LocalScale(), 0.5f);
    engine::Tweens::RotateAdd(t, engine::Vector3(0.0f, 720.0f, 0.0f), 0.5f);
}

void Cube::KillTweens() {
    // A body back in the pool must not finish a flight or a pop on its own: a merge completing
    // on an idle body would score and open barriers after the board was cleared.
    engine::Tweens::Kill(&GetTransform());
}

void Cube::Recycle() {
    CloseRigidbody();
    // A shuffle ball that hit something still has its timer pending; left alone, it could recycle
    // the object after the pool had handed it out again.
    CancelInvoke("Recycle");
    KillTweens();
    // The two special balls are not taken from the registry, which holds the numbered bodies.
    if (!isSmokeBall && !isShuffleBall) CubeManager::Instance().RemoveCube(*this);
    ObjectPool::Instance().Unspawn(GetGameObject());
}

void Cube::BoundaryDetection() {
    BattleManager& battle = BattleManager::Instance();
    SceneObjItem* map = battle.map1.Get();
    if (!map || !map->origin) return;
    const engine::Vector3 spawn = map->origin->Position();
    dic = glm::distance(GetTransform().Position(), spawn);
    // Beyond 10 units from the spawn point the body is brought back, and its speed is cleared so
    // that it does not fly straight off again.
    if (rbody && dic > 10.0f) {
        GetTransform().SetPosition(spawn);
        rbody->SetVelocity(engine::Vector3(0.0f));
    }
}

void Cube::OnCollisionEnter(const engine::Collision& collision) {
    JudgeCollision(collision);
    ContactSound(collision);
}

// A pair can come to match while already touching, for instance when a joker raises one of them.
// No new enter follows then, so touching pairs are judged again here.
void Cube::OnCollisionStay(const engine::Collision& collision) {
    JudgeCollision(collision);
}

void Cube::ContactSound(const engine::Collision& collision) {
    if (!collision.collider) return;
    engine::GameObject& touched = collision.collider->GetGameObject();
    BattleManager& battle = BattleManager::Instance();
    if (touched.CompareTag("Changjing")) {
        battle.PlaySoundEffect(SoundType::Crash);
    } else if (touched.CompareTag("Cube") && !isSound) {
        battle.PlaySoundEffect(SoundType::Crash);
        isSound = true;
        if (Cube* other = On(*collision.collider)) other->isSound = true;
    }
}

void Cube::OnTriggerStay(engine::Collider& other) {
    engine::GameObject& go = other.GetGameObject();
    if (!go.CompareTag("Cube")) return;
    // Only a body of another level sets the flag; overlapping an equal one leaves it clear.
    if (Cube* c = On(other); c && c->levelNum != levelNum) isTrigger = true;
}

// Both flags last one frame. An overlap that goes on sets isTrigger again at its next callback.
void Cube::EndOfFrame() {
    isTrigger = false;
    isSound = false;
}

}  // namespace game
